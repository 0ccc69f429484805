// plenthor-cli rom: a ROM for the console that shows the level an export set's listings hold.
#include <string>

#include "app/export_set_commands.hpp"
#include "app/rom_command.hpp"
#include "cli/stdout_messages.hpp"
#include "cli/subcommand.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::cli {
namespace {

struct RomOptions {
  std::string file;
  app::RomRequest request;  // the base path comes from FILE
};

int RunRom(const RomOptions& options) {
  const std::optional<std::string> base_path = app::ExportSetBasePath(options.file);
  if (!base_path) throw runtime::RuntimeError(options.file + ": not a .til, .map or .pal file");
  StdoutMessages messages;
  app::RomRequest request = options.request;
  request.base_path = *base_path;
  app::BuildExportSetRom(request, messages);
  return 0;
}

}  // namespace

Subcommand SetupRom(CLI::App& app) {
  auto options = std::make_shared<RomOptions>();
  CLI::App* command = app.add_subcommand(
      "rom", "Build a Master System ROM that shows the map the .ctil, .cmtl and .cmp listings of FILE's export set "
             "hold; up and down on the first joypad scroll it");
  command->add_option("FILE", options->file, "A file of the export set (.til, .map or .pal), as encode takes it")
      ->required();
  command->add_option("-o,--output", options->request.output_file, "The ROM; default: the set's base path + .sms");
  command->add_option("--row", options->request.first_row, "The map row at the top of the screen (default 0)")
      ->check(CLI::NonNegativeNumber);
  return {command, [options] { return RunRom(*options); }};
}

}  // namespace plenthor::cli
