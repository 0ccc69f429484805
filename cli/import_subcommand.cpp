// plenthor-cli import: a picture or a Tiled map made into an export set that encode takes.
#include <memory>
#include <optional>
#include <string>

#include "app/import_command.hpp"
#include "cli/stdout_messages.hpp"
#include "cli/subcommand.hpp"
#include "cli/system_option.hpp"
#include "core/console_colour_match.hpp"

namespace plenthor::cli {
namespace {

// Declares one subcommand's command line and turns it into an app::ImportRequest for
// app::ImportExportSet. CLI11 fills a shared request while parsing; only the background colour is
// held back as text. That text is checked twice: against the Game Gear's colours as it is parsed,
// then against the chosen console's once the subcommand's options are read. The import itself
// waits until main calls the returned function.
constexpr const char* kBackgroundOption = "--background";

std::string NoMasterSystemColour(const std::string& text) {
  return "'" + text + "' is no console colour RRGGBB (six hex digits, each channel 00, 55, AA or FF)";
}

// Text that is no colour of either console is refused while parsing; a Game Gear colour is taken
// once --system is known, wherever it stands on the line.
const CLI::Validator kConsoleColour(
    [](std::string& text) -> std::string {
      // An empty result accepts the text. The Game Gear's set is the wider one and covers the
      // Master System's channels too: hex 55 is 5 * 17 and AA is 10 * 17.
      if (core::ConsoleColourOfText(text, core::kGameGear)) return {};
      return NoMasterSystemColour(text);
    },
    "RRGGBB", "console colour");

// A colour the console cannot show would only be found after the source is read.
void ResolveBackground(const std::string& text, app::ImportRequest& request) {
  if (text.empty()) return;
  const std::optional<core::ColourValue> value = core::ConsoleColourOfText(text, request.system);
  // 112233 passes the option's own check, its channels being 1, 2 and 3 times 17, but with sms it
  // is refused here. ValidationError is a CLI11 ParseError, so main still reports it as a usage
  // error.
  if (!value) {
    throw CLI::ValidationError(kBackgroundOption,
                               NoMasterSystemColour(text) + "; --system gg takes it as a Game Gear colour");
  }
  request.background = *value;
}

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
  // A CLI11 list option goes on taking the words after it unless told otherwise: in "--layer
  // Ground level.tmx" the file would become a second layer and SOURCE would be missing.
  command->add_option("--layer", request->layers,
                      "A Tiled map's tile layer to import, shown or hidden; again for more; default: every shown one")
      ->allow_extra_args(false);
  command->add_option("--tiles", request->tiles_file,
                      "An earlier set's .til: its tiles keep their numbers and only new ones are added");
  command->add_option("--palette", request->palette_file, "An earlier set's .pal: its colours are kept");
  command->add_flag("--no-new-tiles", request->no_new_tiles, "Refuse a cell whose tile is not in --tiles")
      ->needs("--tiles");
  auto background = std::make_shared<std::string>();
  command
      ->add_option(kBackgroundOption, *background,
                   "Colour RRGGBB of transparent pixels, empty cells and padding: entry 0 of each palette; default: "
                   "000000")
      ->check(kConsoleColour);
  AddSystemOption(*command, request->system,
                  "with gg, the picture's colours are the Game Gear's (each channel a multiple of 17) and the .pal "
                  "holds four hex digits a colour, the colour RAM word $0BGR");
  // Runs after the options are processed, so request->system is final. The capture also keeps the
  // background text alive, to which the option holds only a reference.
  command->callback([request, background] { ResolveBackground(*background, *request); });
  return {command, [request] {
            StdoutMessages messages;
            app::ImportExportSet(*request, messages);
            return 0;
          }};
}

}  // namespace plenthor::cli
