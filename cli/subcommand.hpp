// A subcommand of plenthor-cli: its parsed options bound in, run after parsing succeeds.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <memory>

namespace plenthor::cli {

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
