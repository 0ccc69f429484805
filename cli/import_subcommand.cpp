// plenthor-cli import: a picture or a Tiled map made into an export set that encode takes.
#include <string>

#include "app/import_command.hpp"
#include "cli/stdout_messages.hpp"
#include "cli/subcommand.hpp"
#include "core/console_colour_match.hpp"

namespace plenthor::cli {
namespace {

// A colour the console cannot show would only be found after the source is read.
const CLI::Validator kConsoleColour(
    [](std::string& text) -> std::string {
      if (core::ConsoleColourOfText(text)) return {};
      return "'" + text + "' is no console colour RRGGBB (six hex digits, each channel 00, 55, AA or FF)";
    },
    "RRGGBB", "console colour");

}  // namespace

Subcommand SetupImport(CLI::App& app) {
  auto request = std::make_shared<app::ImportRequest>();
  CLI::App* command = app.add_subcommand(
      "import", "Make an export set (.til, .map, .pal) from a PNG picture or a Tiled map (.tmx, .tmj), at most "
                "256 pixels wide");
  command->add_option("SOURCE", request->source, "The picture or map")->required();
  command->add_option("-o,--output", request->base_path,
                      "Base path of the set (a folder ending in / takes SOURCE's name there; a .til, .map or .pal "
                      "name is taken less its extension); default: SOURCE less its extension");
  command->add_flag("--no-flips", [request](std::int64_t) { request->flips = false; },
                    "Reuse a tile only for an exact repeat, never for a mirror image");
  command->add_option("--layer", request->layers,
                      "A Tiled map's tile layer to import, shown or hidden; again for more; default: every shown one")
      ->allow_extra_args(false);
  command->add_option("--tiles", request->tiles_file,
                      "An earlier set's .til: its tiles keep their numbers and only new ones are added");
  command->add_option("--palette", request->palette_file, "An earlier set's .pal: its colours are kept");
  command->add_flag("--no-new-tiles", request->no_new_tiles, "Refuse a cell whose tile is not in --tiles")
      ->needs("--tiles");
  command
      ->add_option_function<std::string>(
          "--background", [request](const std::string& text) { request->background = *core::ConsoleColourOfText(text); },
          "Colour RRGGBB of transparent pixels, empty cells and padding: entry 0 of each palette; default: 000000")
      ->check(kConsoleColour);
  return {command, [request] {
            StdoutMessages messages;
            app::ImportExportSet(*request, messages);
            return 0;
          }};
}

}  // namespace plenthor::cli
