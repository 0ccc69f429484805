// plenthor-cli rom: a ROM for the console that shows the level an export set's listings hold.
#include <string>

#include "app/rom_command.hpp"
#include "cli/export_set_subcommand.hpp"
#include "cli/stdout_messages.hpp"
#include "cli/system_option.hpp"

namespace plenthor::cli {

Subcommand SetupRom(CLI::App& app) {
  auto options = std::make_shared<ExportSetOptions<app::RomRequest>>();
  CLI::App* command = AddExportSetSubcommand(
      app, "rom",
      "Build a Master System ROM (or with --system gg a Game Gear one) that shows the map the .ctil, .cmtl and "
      ".cmp listings of FILE's export set hold; up and down on the first joypad scroll it (on the Game Gear "
      "also left and right)",
      *options);
  command->add_option("-o,--output", options->request.output_file,
                      "The ROM; default: the set's base path + .sms (.gg with --system gg)");
  // Taken as typed, so that a number past every map is named as the user wrote it.
  const CLI::Validator row_number = RefusalCheck(app::RequireRowNumber, "row number", "");
  command->add_option("--row", options->request.first_row,
                      "The map row at the top of the screen, or of the Game Gear's window (default 0)")
      ->type_name("N")
      ->check(row_number);
  const CLI::Validator column_number = RefusalCheck(app::RequireColumnNumber, "column number", "");
  command
      ->add_option("--column", options->request.first_column,
                   "The map column at the left of the Game Gear's window, 0 to 12 (default 0); the Master System "
                   "shows all 32 columns")
      ->type_name("C")
      ->check(column_number);
  AddSystemOption(*command, options->request.system,
                  "with gg, a Game Gear ROM: its 160 x 144 window, and the .pal holds four hex digits a colour");
  // --system may come after --column, so the two are checked together once both are read.
  command->parse_complete_callback([options] {
    try {
      app::RequireColumnShown(options->request.first_column, options->request.system);
    } catch (const runtime::RuntimeError& error) {
      throw CLI::ValidationError("--column", error.what());
    }
  });
  return {command, [options] {
            StdoutMessages messages;
            app::BuildExportSetRom(options->Resolved(), messages);
            return 0;
          }};
}

}  // namespace plenthor::cli
