// Subcommands that run one converter on one INPUT file and write their output beside it.
#pragma once

#include <memory>
#include <string>

#include "cli/subcommand.hpp"

namespace plenthor::cli {

inline Subcommand SetupSingleInput(CLI::App& app, const std::string& name, const std::string& description,
                                   const std::string& input_help, void (*convert)(const std::string& input_file)) {
  auto input_file = std::make_shared<std::string>();
  CLI::App* command = app.add_subcommand(name, description);
  command->add_option("INPUT", *input_file, input_help)->required();
  return {command, [input_file, convert] {
            convert(*input_file);
            return 0;
          }};
}

}  // namespace plenthor::cli
