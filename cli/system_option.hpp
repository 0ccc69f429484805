// --system sms|gg: the console whose colours a subcommand reads and writes.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "core/console_system.hpp"

namespace plenthor::cli {

// Binds --system into `system`, which must outlive the parse; `what` says what the choice changes.
inline CLI::Option* AddSystemOption(CLI::App& command, core::ConsoleSystem& system, const std::string& what) {
  return command
      .add_option_function<std::string>(
          "--system",
          [&system](const std::string& name) {
            system = name == core::kGameGear.name ? core::kGameGear : core::kMasterSystem;
          },
          "The console: sms (the Master System, the default) or gg (the Game Gear); " + what)
      ->check(CLI::IsMember({std::string(core::kMasterSystem.name), std::string(core::kGameGear.name)}));
}

}  // namespace plenthor::cli
