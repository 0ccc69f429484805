// plenthor-cli: the panels' commands without a window, for build scripts.
#include <exception>
#include <iostream>
#include <vector>

#include "cli/subcommand.hpp"

namespace {
constexpr int kFailureExit = 1;
constexpr int kUsageExit = 2;
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Turns Tile Studio export sets into compressed assembler listings.", "plenthor-cli"};
  app.set_version_flag("--version", "plenthor-cli " PLENTHOR_VERSION);
  app.require_subcommand(1);
  const std::vector<plenthor::cli::Subcommand> subcommands = {
      plenthor::cli::SetupEncode(app),
      plenthor::cli::SetupDecode(app),
      plenthor::cli::SetupGroups(app),
      plenthor::cli::SetupBin2Asm(app),
      plenthor::cli::SetupHexToTile(app),
      plenthor::cli::SetupCompress(app),
      plenthor::cli::SetupPreview(app),
  };

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    const int status = app.exit(error);
    return status == 0 ? 0 : kUsageExit;
  }

  try {
    for (const auto& subcommand : subcommands) {
      if (subcommand.parser->parsed()) return subcommand.run();
    }
  } catch (const std::exception& error) {
    std::cout.flush();
    std::cerr << "plenthor-cli: " << error.what() << std::endl;
    return kFailureExit;
  }
  return kUsageExit;
}
