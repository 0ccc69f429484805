// plenthor-cli: the panels' commands without a window, for build scripts.
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/help_formatter.hpp"
#include "cli/subcommand.hpp"
#include "runtime/command_line.hpp"

namespace {
constexpr int kFailureExit = 1;
constexpr int kUsageExit = 2;
}  // namespace

int main(int argc, char** argv) {
  plenthor::runtime::UseBinaryStandardStreams();
  // CLI11 reads the arguments as UTF-8 text, the same on every platform.
  const std::vector<std::string> arguments = plenthor::runtime::Utf8Arguments(argc, argv);
  std::vector<const char*> utf8_argv;
  for (const std::string& argument : arguments) utf8_argv.push_back(argument.c_str());

  CLI::App app{"Turns Tile Studio export sets into compressed assembler listings.", "plenthor-cli"};
  app.set_version_flag("--version", "plenthor-cli " PLENTHOR_VERSION);
  // Every subcommand's arguments in one text, which the manual page is made from. The subcommands
  // take their formatter from `app` when they are added.
  app.set_help_all_flag("--help-all", "Print this help with every subcommand's arguments and exit");
  app.formatter(std::make_shared<plenthor::cli::HelpFormatter>());
  // CLI11 reads "/name" as an option on Windows; there it is a path from the drive's root.
  app.allow_windows_style_options(false);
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
    app.parse(static_cast<int>(utf8_argv.size()), utf8_argv.data());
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
