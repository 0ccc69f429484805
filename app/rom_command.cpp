// Listings to a ROM: the streams go in as encode wrote them, after they are checked to decode, so the
// console unpacks exactly what preview draws.
#include "app/rom_command.hpp"

#include <algorithm>
#include <vector>

#include "app/map_data_command.hpp"
#include "app/rom_viewer_program.hpp"
#include "app/tile_data_command.hpp"
#include "core/console_palette.hpp"
#include "core/listing_reader.hpp"
#include "core/map_groups.hpp"
#include "core/planar_row.hpp"
#include "core/plane_rle_decoder.hpp"
#include "core/rom_image.hpp"
#include "core/text_error.hpp"
#include "runtime/file_system.hpp"
#include "runtime/input_file.hpp"
#include "runtime/replacing_output.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::app {
namespace {

constexpr const char* kRomSuffix = ".sms";

[[noreturn]] void FailAt(const std::string& name, std::size_t offset, const std::string& reason) {
  throw runtime::RuntimeError(name + ": offset " + std::to_string(offset) + ": " + reason);
}

std::string ReadText(const std::string& name) {
  try {
    runtime::InputFile file(name);
    const std::vector<std::uint8_t> bytes = file.ReadAll();
    file.Close();
    return std::string(bytes.begin(), bytes.end());
  } catch (const runtime::RuntimeError& error) {
    throw runtime::RuntimeError(name + ": " + error.what(), error.code());
  }
}

template <typename Parse>
core::ListedBytes ReadListing(const std::string& name, Parse parse) {
  if (!runtime::FileExists(name)) {
    throw runtime::RuntimeError(name + ": listing not found; run encode on the export set first");
  }
  const std::string text = ReadText(name);
  try {
    return parse(text);
  } catch (const core::TextError& error) {
    FailAt(name, error.offset(), error.what());
  }
}

// The stream's decoded length, or the fault pointed at in the listing.
std::size_t CheckStream(const std::string& name, const core::ListedBytes& listed, std::size_t plane_count) {
  try {
    return core::DecodedLength(listed.values, plane_count);
  } catch (const core::StreamError& error) {
    const std::size_t offset = error.offset() < listed.offsets.size() ? listed.offsets[error.offset()] : listed.end_offset;
    FailAt(name, offset, "malformed plane stream: " + error.reason());
  }
}

// The palettes preview draws with: the set's palette file, or grey ramps without one.
core::Palettes ReadPalettes(const std::string& base_path, common::MessageSink& messages) {
  const std::string name = base_path + ".pal";
  if (!runtime::FileExists(name)) {
    messages.Add("No palette at " + name + ": shown in the console's nearest greys");
    return core::GreyRamps();
  }
  const std::string text = ReadText(name);
  try {
    return core::ReadPaletteText(text).colours;
  } catch (const core::TextError& error) {
    FailAt(name, error.offset(), error.what());
  }
}

std::string Bytes(std::size_t count) { return std::to_string(count) + " bytes"; }

}  // namespace

std::string RomName(const std::string& base_path) { return base_path + kRomSuffix; }

void BuildExportSetRom(const RomRequest& request, common::MessageSink& messages) {
  const std::string tile_name = TileListingName(request.base_path);
  const std::string group_name = GroupListingName(request.base_path);
  const std::string index_name = IndexListingName(request.base_path);
  const core::ListedBytes tiles = ReadListing(
      tile_name, [](std::string_view text) { return core::ReadDataListing(text, core::DataListingKind::Tile); });
  CheckStream(tile_name, tiles, core::kTilePlanes);
  const core::ListedBytes groups = ReadListing(
      group_name, [](std::string_view text) { return core::ReadDataListing(text, core::DataListingKind::Map); });
  const std::size_t group_bytes = CheckStream(group_name, groups, core::kMapPlanes);
  if (group_bytes % core::kBytesPerGroup != 0) {
    FailAt(group_name, groups.end_offset,
           "the groups decode to " + Bytes(group_bytes) + ", not whole groups of " + std::to_string(core::kBytesPerGroup));
  }
  if (group_bytes > core::kRomGroupRamBytes) {
    throw runtime::RuntimeError(group_name + ": the unique groups take " + Bytes(group_bytes) +
                                " of RAM; the console has " + Bytes(core::kRomGroupRamBytes) + " for them");
  }
  const core::ListedBytes index = ReadListing(index_name, core::ReadSectionListing);
  const std::size_t unique_count = group_bytes / core::kBytesPerGroup;
  for (std::size_t i = 0; i < index.values.size(); ++i) {
    if (index.values[i] >= unique_count) {
      FailAt(index_name, index.offsets[i], "group index names no group: the map data holds " +
                                               std::to_string(unique_count) + " unique groups");
    }
  }
  const std::size_t map_rows = index.values.size() / core::kGroupsPerGroupRow * core::kGroupSide;
  if (map_rows == 0) FailAt(index_name, index.end_offset, "no group index: the map has nothing to show");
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
  contents.colours = core::CramColours(ReadPalettes(request.base_path, messages));
  contents.first_row = request.first_row;
  const std::string output = request.output_file.empty() ? RomName(request.base_path) : request.output_file;
  const std::optional<std::vector<std::uint8_t>> image = core::BuildRom(contents);
  if (!image) {
    const core::RomLayout layout = core::PlanRom(contents.program.size(), tiles.values.size(), groups.values.size(),
                                                 index.values.size());
    throw runtime::RuntimeError(output + ": the level does not fit in a ROM without a mapper: the program and its " +
                                "data take " + Bytes(layout.end) + " (tiles " + Bytes(tiles.values.size()) +
                                ", groups " + Bytes(groups.values.size()) + ", index " + Bytes(index.values.size()) +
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
