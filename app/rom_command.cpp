// Listings to a ROM: the streams go in as encode wrote them, after they are checked to decode, so the
// console unpacks exactly what preview draws.
#include "app/rom_command.hpp"

#include <algorithm>
#include <vector>

#include "app/listing_files.hpp"
#include "app/export_set_names.hpp"
#include "app/rom_viewer_program.hpp"
#include "core/console_palette.hpp"
#include "core/map_groups.hpp"
#include "core/planar_row.hpp"
#include "core/plane_rle_decoder.hpp"
#include "core/rom_image.hpp"
#include "runtime/file_system.hpp"
#include "runtime/replacing_output.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::app {
namespace {

// The stream's decoded length, or the fault pointed at in the listing.
std::size_t CheckStream(const std::string& name, const core::ListedBytes& listed, std::size_t plane_count) {
  try {
    return core::DecodedLength(listed.values, plane_count);
  } catch (const core::StreamError& error) {
    FailInListedStream(name, listed, error);
  }
}

// The palettes preview draws with: the set's palette file, or grey ramps without one.
core::Palettes ReadPalettes(const std::string& name, common::MessageSink& messages) {
  runtime::RefuseDeviceInput(name);
  if (!runtime::FileExists(name)) {
    messages.Add("No palette at " + name + ": shown in the console's nearest greys");
    return core::GreyRamps();
  }
  return ReadPaletteFile(name).colours;
}

std::string Bytes(std::size_t count) { return std::to_string(count) + " bytes"; }

}  // namespace

void BuildExportSetRom(const RomRequest& request, common::MessageSink& messages) {
  const ExportSetNames names(request.base_path);
  const std::string& tile_name = names.tile_listing;
  const std::string& group_name = names.group_listing;
  const std::string& index_name = names.index_listing;
  const core::ListedBytes tiles = ReadTileListing(tile_name);
  CheckStream(tile_name, tiles, core::kTilePlanes);
  const core::ListedBytes groups = ReadGroupListing(group_name);
  const std::size_t group_bytes = CheckStream(group_name, groups, core::kMapPlanes);
  if (group_bytes % core::kBytesPerGroup != 0) {
    runtime::FailAtOffset(group_name, groups.end_offset,
                          "the groups decode to " + Bytes(group_bytes) + ", not whole groups of " +
                              std::to_string(core::kBytesPerGroup));
  }
  if (group_bytes > core::kRomGroupRamBytes) {
    runtime::FailAbout(group_name, "the unique groups take " + Bytes(group_bytes) + " of RAM; the console has " +
                                       Bytes(core::kRomGroupRamBytes) + " for them");
  }
  const core::ListedBytes index = ReadIndexListing(index_name);
  const std::size_t unique_count = group_bytes / core::kBytesPerGroup;
  for (std::size_t i = 0; i < index.values.size(); ++i) {
    if (index.values[i] >= unique_count) {
      runtime::FailAtOffset(index_name, index.offsets[i],
                            "group index names no group: the map data holds " + std::to_string(unique_count) +
                                " unique groups");
    }
  }
  const std::size_t map_rows = index.values.size() / core::kGroupsPerGroupRow * core::kGroupSide;
  if (map_rows == 0) runtime::FailAtOffset(index_name, index.end_offset, "no group index: the map has nothing to show");
  const std::size_t last_first_row = map_rows > core::kScreenRows ? map_rows - core::kScreenRows : 0;
  if (request.first_row > last_first_row) {
    throw runtime::RuntimeError("row " + std::to_string(request.first_row) + " is past the last screenful: the map has " +
                                std::to_string(map_rows) + " rows, the screen shows " +
                                std::to_string(core::kScreenRows) + ", so the first row is at most " +
                                std::to_string(last_first_row));
  }

  core::RomContents contents;
  contents.program = RomViewerProgram();
  contents.tile_stream = tiles.values;
  contents.group_stream = groups.values;
  contents.group_index = index.values;
  contents.colours = core::CramColours(ReadPalettes(names.palette_file, messages));
  contents.first_row = request.first_row;
  const std::string output = request.output_file.empty() ? names.rom : request.output_file;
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
               std::to_string(request.first_row) + " to " +
               std::to_string(std::min(request.first_row + core::kScreenRows, map_rows) - 1) + " of " +
               std::to_string(map_rows) + " on screen)");
}

}  // namespace plenthor::app
