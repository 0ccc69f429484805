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

// The first row as a number, or nullopt when it is too large for one: past every map either way.
std::optional<std::size_t> RowNumber(const std::string& first_row) {
  std::size_t row = 0;
  const auto [end, error] = std::from_chars(first_row.data(), first_row.data() + first_row.size(), row);
  if (error != std::errc()) return std::nullopt;
  return row;
}

std::size_t RequireRowOnTheMap(const std::string& first_row, std::size_t map_rows) {
  const std::size_t last_first_row = map_rows > core::kScreenRows ? map_rows - core::kScreenRows : 0;
  const std::optional<std::size_t> row = RowNumber(first_row);
  if (row && *row <= last_first_row) return *row;
  throw runtime::RuntimeError("row " + first_row + " is past the last screenful: the map has " +
                              std::to_string(map_rows) + " rows, the screen shows " +
                              std::to_string(core::kScreenRows) + ", so the first row is at most " +
                              std::to_string(last_first_row));
}

}  // namespace

void RequireRowNumber(const std::string& first_row) {
  const bool digits = !first_row.empty() && std::all_of(first_row.begin(), first_row.end(),
                                                        [](char c) { return c >= '0' && c <= '9'; });
  if (!digits) {
    throw runtime::RuntimeError("row \"" + first_row + "\" is not a row number: map rows count 0, 1, 2 ... from the top");
  }
}

void BuildExportSetRom(const RomRequest& request, common::MessageSink& messages) {
  RequireRowNumber(request.first_row);
  const ExportSetNames names(request.base_path);
  const std::string output = request.output_file.empty() ? names.rom : request.output_file;
  RequireNoSetFile(names, output);

  const ListedSet set = ReadListedSet(names);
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
  const std::size_t first_row = RequireRowOnTheMap(request.first_row, map_rows);

  core::RomContents contents;
  contents.program = RomViewerProgram();
  contents.tile_stream = tiles.values;
  contents.group_stream = groups.values;
  contents.group_index = index.values;
  contents.colours = core::CramColours(ShownPalettes(set, messages));
  contents.first_row = first_row;
  const std::optional<std::vector<std::uint8_t>> image = core::BuildRom(contents);
  if (!image) {
    const core::RomLayout layout = core::PlanRom(contents.program.size(), tiles.values.size(), groups.values.size(),
                                                 index.values.size());
    runtime::FailAbout(output, "the level does not fit in a ROM without a mapper: the program and its data take " +
                                   Bytes(layout.end) + " (tiles " + Bytes(tiles.values.size()) + ", groups " +
                                   Bytes(groups.values.size()) + ", index " + Bytes(index.values.size()) +
                                   "), and 48 KiB hold " + Bytes(core::kRomLargeSize));
  }
  runtime::ReplacingOutput file(output);
  file.Write(*image);
  file.Commit();
  messages.Add("Wrote " + output + " (" + std::to_string(image->size() / 1024) + " KiB, map rows " +
               std::to_string(first_row) + " to " +
               std::to_string(std::min(first_row + core::kScreenRows, map_rows) - 1) + " of " +
               std::to_string(map_rows) + " on screen)");
}

}  // namespace plenthor::app
