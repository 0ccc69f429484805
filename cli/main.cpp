// plenthor-cli: the panels' commands without a window, for build scripts.
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "cli/help_formatter.hpp"
#include "cli/printable_text.hpp"
#include "cli/subcommand.hpp"
#include "runtime/command_line.hpp"
#include "runtime/runtime_error.hpp"

namespace {
constexpr int kFailureExit = 1;
constexpr int kUsageExit = 2;

// Every error goes out the same way: the program's name, then the text, on one line.
void PrintError(const std::string& text) {
  // Progress lines printed so far come first; a standard output nobody reads is no failure.
  std::cout.flush();
  std::cerr << "plenthor-cli: " << text << std::endl;
}

// A first argument that is no option and no subcommand: CLI11 would only say one is required.
bool IsUnknownSubcommand(const std::vector<std::string>& arguments,
                         const std::vector<plenthor::cli::Subcommand>& subcommands) {
  if (arguments.size() < 2 || arguments[1].starts_with('-')) return false;
  for (const auto& subcommand : subcommands) {
    if (subcommand.parser->get_name() == arguments[1]) return false;
  }
  return true;
}

std::string SubcommandNames(const std::vector<plenthor::cli::Subcommand>& subcommands) {
  std::string names;
  for (const auto& subcommand : subcommands) names += (names.empty() ? "" : ", ") + subcommand.parser->get_name();
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  plenthor::runtime::UseBinaryStandardStreams();
  plenthor::runtime::KeepRunningWhenOutputCloses();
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
      plenthor::cli::SetupRom(app),
      plenthor::cli::SetupImport(app),
  };

  if (IsUnknownSubcommand(arguments, subcommands)) {
    PrintError("unknown subcommand '" + plenthor::cli::PrintableText(arguments[1]) + "' (one of " +
               SubcommandNames(subcommands) + ")");
    return kUsageExit;
  }
  try {
    app.parse(static_cast<int>(utf8_argv.size()), utf8_argv.data());
  } catch (const CLI::Success& help_or_version) {
    return app.exit(help_or_version);
  } catch (const CLI::ParseError& error) {
    PrintError(plenthor::cli::PrintableText(error.what()) + " (see plenthor-cli --help)");
    return kUsageExit;
  }

  try {
    for (const auto& subcommand : subcommands) {
      if (subcommand.parser->parsed()) return subcommand.run();
    }
  } catch (const plenthor::runtime::RuntimeError& error) {
    // The file and the place come first, so the text users know stays whole at the end; the
    // escaping leaves the ": " between them as it is.
    PrintError(plenthor::cli::PrintableText(plenthor::runtime::LocatedText(error)));
    return kFailureExit;
  } catch (const std::bad_alloc&) {
    PrintError("not enough memory");
    return kFailureExit;
  } catch (const std::exception& error) {
    PrintError(plenthor::cli::PrintableText(error.what()));
    return kFailureExit;
  }
  return kUsageExit;
}
