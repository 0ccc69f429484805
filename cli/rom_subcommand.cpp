// plenthor-cli rom: a ROM for the console that shows the level an export set's listings hold.
#include <string>

#include "app/rom_command.hpp"
#include "cli/export_set_subcommand.hpp"
#include "cli/stdout_messages.hpp"

namespace plenthor::cli {

Subcommand SetupRom(CLI::App& app) {
  auto options = std::make_shared<ExportSetOptions<app::RomRequest>>();
  CLI::App* command = AddExportSetSubcommand(
      app, "rom",
      "Build a Master System ROM that shows the map the .ctil, .cmtl and .cmp listings of FILE's export set "
      "hold; up and down on the first joypad scroll it",
      *options);
  command->add_option("-o,--output", options->request.output_file, "The ROM; default: the set's base path + .sms");
  // Taken as typed, so that a number past every map is named as the user wrote it.
  const CLI::Validator row_number = RefusalCheck(app::RequireRowNumber, "row number", "");
  command->add_option("--row", options->request.first_row, "The map row at the top of the screen (default 0)")
      ->type_name("N")
      ->check(row_number);
  return {command, [options] {
            StdoutMessages messages;
            app::BuildExportSetRom(options->Resolved(), messages);
            return 0;
          }};
}

}  // namespace plenthor::cli
