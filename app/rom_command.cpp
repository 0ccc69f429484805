// Listings to a ROM: the streams go in as encode wrote them, after they are checked to decode, so the
// console unpacks exactly what preview draws.
#include "app/rom_command.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "app/listing_files.hpp"
#include "app/export_set_names.hpp"
#include "app/rom_viewer_program.hpp"
#include "core/console_palette.hpp"
#include "core/map_groups.hpp"
#include "core/map_picture.hpp"
#include "core/rom_image.hpp"
#include "runtime/replacing_output.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::app {
namespace {

// The palettes preview draws with: the set's palette file, or grey ramps without one.
core::Palettes ShownPalettes(const ListedSet& set, common::MessageSink& messages) {
  if (set.palette) return set.palette->colours;
  messages.Add("No palette at " + set.palette_file + ": shown in the console's nearest greys");
  return core::GreyRamps();
}

std::string Bytes(std::size_t count) { return std::to_string(count) + " bytes"; }

// Tiles past these would be unpacked over the name table and the sprite list the viewer shows.
void RequireTilesBelowNameTable(const std::string& name, std::size_t tile_bytes) {
  const std::size_t tiles = core::TileCount(tile_bytes);
  if (tiles <= core::kRomMostTiles) return;
  runtime::FailAbout(name, "the level has " + std::to_string(tiles) + " tiles; the ROM shows at most " +
                               std::to_string(core::kRomMostTiles) + ": tiles " + std::to_string(core::kRomMostTiles) +
                               " and up would be unpacked over the name table at $3800 and the sprite list at $3F00");
}

// A first row or column as a number, or nullopt when it is too large for one: past every map either way.
std::optional<std::size_t> LineNumber(const std::string& first) {
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), number);
  if (error != std::errc()) return std::nullopt;
  return number;
}

// How the refusals name a row or a column, and what shows it.
struct Line {
  const char* name;    // "row"
  const char* plural;  // "rows"
  const char* shown;   // "the screen"
};

std::size_t RequireOnTheMap(const std::string& first, std::size_t map_lines, std::size_t shown_lines,
                            const Line& line) {
  const std::size_t last_first = map_lines > shown_lines ? map_lines - shown_lines : 0;
  const std::optional<std::size_t> number = LineNumber(first);
  if (number && *number <= last_first) return *number;
  throw runtime::RuntimeError(std::string(line.name) + " " + first + " is past the last screenful: the map has " +
                              std::to_string(map_lines) + " " + line.plural + ", " + line.shown + " shows " +
                              std::to_string(shown_lines) + ", so the first " + line.name + " is at most " +
                              std::to_string(last_first));
}

bool IsDecimal(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void RequireRowNumber(const std::string& first_row) {
  if (!IsDecimal(first_row)) {
    throw runtime::RuntimeError("row \"" + first_row + "\" is not a row number: map rows count 0, 1, 2 ... from the top");
  }
}

void RequireColumnNumber(const std::string& first_column) {
  if (!IsDecimal(first_column)) {
    throw runtime::RuntimeError("column \"" + first_column +
                                "\" is not a column number: map columns count 0, 1, 2 ... from the left");
  }
}

void RequireColumnShown(const std::string& first_column, const core::ConsoleSystem& system) {
  if (system == core::kGameGear || std::all_of(first_column.begin(), first_column.end(), [](char c) { return c == '0'; })) {
    return;
  }
  throw runtime::RuntimeError("column " + first_column + ": the " + std::string(system.title) +
                              "'s screen shows all 32 columns of the map; a first column is for the Game Gear's "
                              "window (--system gg)");
}

void BuildExportSetRom(const RomRequest& request, common::MessageSink& messages) {
  RequireRowNumber(request.first_row);
  RequireColumnNumber(request.first_column);
  RequireColumnShown(request.first_column, request.system);
  const bool game_gear = request.system == core::kGameGear;
  const ExportSetNames names(request.base_path);
  const std::string output =
      !request.output_file.empty() ? request.output_file : game_gear ? names.game_gear_rom : names.rom;
  RequireNoSetFile(names, output);

  const ListedSet set = ReadListedSet(names, {.palette_file = {}, .system = request.system, .check_index = {}});
  const core::ListedBytes& tiles = set.listings.tiles;
  const core::ListedBytes& groups = set.listings.groups;
  const core::ListedBytes& index = set.listings.index;
  RequireTilesBelowNameTable(names.tile_listing, set.tiles.size());
  const std::size_t group_bytes = set.unique_groups.size() * core::kBytesPerEntry;
  if (group_bytes > core::kRomGroupRamBytes) {
    runtime::FailAbout(names.group_listing, "the unique groups take " + Bytes(group_bytes) +
                                                " of RAM; the console has " + Bytes(core::kRomGroupRamBytes) +
                                                " for them");
  }
  const std::size_t map_rows = index.values.size() / core::kGroupsPerGroupRow * core::kGroupSide;
  const core::RomWindow window = core::RomWindowOf(request.system);
  const char* shown = game_gear ? "the window" : "the screen";
  const std::size_t first_row = RequireOnTheMap(request.first_row, map_rows, window.rows, {"row", "rows", shown});
  const std::size_t first_column =
      RequireOnTheMap(request.first_column, core::kMapColumns, window.columns, {"column", "columns", shown});

  core::RomContents contents;
  contents.program = game_gear ? GameGearViewerProgram() : RomViewerProgram();
  contents.tile_stream = tiles.values;
  contents.group_stream = groups.values;
  contents.group_index = index.values;
  contents.colours = core::CramColours(ShownPalettes(set, messages), request.system);
  contents.first_row = first_row;
  contents.system = request.system;
  contents.first_column = first_column;
  const std::optional<std::vector<std::uint8_t>> image = core::BuildRom(contents);
  if (!image) {
    const core::RomLayout layout = core::PlanRom(contents.program.size(), tiles.values.size(), groups.values.size(),
                                                 index.values.size(), request.system);
    runtime::FailAbout(output, "the level does not fit in a ROM without a mapper: the program and its data take " +
                                   Bytes(layout.end) + " (tiles " + Bytes(tiles.values.size()) + ", groups " +
                                   Bytes(groups.values.size()) + ", index " + Bytes(index.values.size()) +
                                   "), and 48 KiB hold " + Bytes(core::kRomLargeSize));
  }
  runtime::ReplacingOutput file(output);
  file.Write(*image);
  file.Commit();
  const std::string rows = "map rows " + std::to_string(first_row) + " to " +
                           std::to_string(std::min(first_row + window.rows, map_rows) - 1) + " of " +
                           std::to_string(map_rows);
  const std::string columns = game_gear ? " and columns " + std::to_string(first_column) + " to " +
                                              std::to_string(first_column + window.columns - 1) + " of " +
                                              std::to_string(core::kMapColumns) + " in the window"
                                        : " on screen";
  messages.Add("Wrote " + output + " (" + std::to_string(image->size() / 1024) + " KiB, " + rows + columns + ")");
}

}  // namespace plenthor::app
