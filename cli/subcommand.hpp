// A subcommand of plenthor-cli: its parsed options bound in, run after parsing succeeds.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <memory>
#include <string>

#include "runtime/runtime_error.hpp"

namespace plenthor::cli {

// An option's check that runs `check` on its text: the error `check` raises is the usage error,
// so the command line refuses, before anything is read, what the command itself would refuse.
inline CLI::Validator RefusalCheck(std::function<void(const std::string&)> check, const std::string& name,
                                   const std::string& description) {
  return CLI::Validator(
      [check = std::move(check)](std::string& text) -> std::string {
        try {
          check(text);
          return {};
        } catch (const runtime::RuntimeError& error) {
          return error.what();
        }
      },
      description, name);
}

struct Subcommand {
  CLI::App* parser;
  // Returns the exit status; failures are thrown and reported by main.
  std::function<int()> run;
};

// Each setup function adds its subcommand to `app` and binds its options into owned storage.
Subcommand SetupEncode(CLI::App& app);
Subcommand SetupDecode(CLI::App& app);
Subcommand SetupGroups(CLI::App& app);
Subcommand SetupBin2Asm(CLI::App& app);
Subcommand SetupHexToTile(CLI::App& app);
Subcommand SetupCompress(CLI::App& app);
Subcommand SetupPreview(CLI::App& app);
Subcommand SetupRom(CLI::App& app);
Subcommand SetupImport(CLI::App& app);

}  // namespace plenthor::cli
