// Listings to pictures: every byte drawn comes from a listing, so a wrong byte there shows in the picture.
#include "app/preview_command.hpp"

#include <algorithm>
#include <cctype>
#include <functional>
#include <vector>

#include "app/map_data_command.hpp"
#include "app/png_writer.hpp"
#include "app/tile_data_command.hpp"
#include "core/console_palette.hpp"
#include "core/group_usage.hpp"
#include "core/hex_digits.hpp"
#include "core/listing_reader.hpp"
#include "core/map_groups.hpp"
#include "core/map_picture.hpp"
#include "core/plane_rle_decoder.hpp"
#include "core/text_error.hpp"
#include "runtime/file_system.hpp"
#include "runtime/input_file.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::app {
namespace {

constexpr const char* kPictureSuffix = ".png";
constexpr const char* kGroupsMark = "-groups";

// Runs `operation`; a failure of a file operation in it is raised again with the file's name in front.
template <typename Operation>
auto OnFile(const std::string& name, Operation operation) {
  try {
    return operation();
  } catch (const runtime::RuntimeError& error) {
    throw runtime::RuntimeError(name + ": " + error.what(), error.code());
  }
}

[[noreturn]] void FaultAt(const std::string& name, std::size_t offset, const std::string& reason) {
  throw runtime::RuntimeError(name + ": offset " + std::to_string(offset) + ": " + reason);
}

std::string HexByte(std::size_t value) {
  return {'$', core::kUpperHexDigits[(value >> 4) & 0xF], core::kUpperHexDigits[value & 0xF]};
}

std::string ReadWholeFile(const std::string& name) {
  return OnFile(name, [&name] {
    runtime::InputFile file(name);
    const std::vector<std::uint8_t> bytes = file.ReadAll();
    file.Close();
    return std::string(bytes.begin(), bytes.end());
  });
}

using ListingParser = std::function<core::ListedBytes(std::string_view text)>;

core::ListedBytes ReadListing(const std::string& name, const ListingParser& parse) {
  if (!runtime::FileExists(name)) {
    throw runtime::RuntimeError(name + ": listing not found; run encode on the export set first");
  }
  const std::string text = ReadWholeFile(name);
  try {
    return parse(text);
  } catch (const core::TextError& error) {
    FaultAt(name, error.offset(), error.what());
  }
}

// A fault in the stream is pointed at the value it was found at, or at the end label past the last.
std::vector<std::uint8_t> DecodeListing(const std::string& name, const core::ListedBytes& listed,
                                        std::size_t plane_count) {
  try {
    return core::DecodePlanes(listed.values, plane_count);
  } catch (const core::StreamError& error) {
    const std::size_t offset = error.offset() < listed.offsets.size() ? listed.offsets[error.offset()] : listed.end_offset;
    FaultAt(name, offset, "malformed plane stream: " + error.reason());
  }
}

struct ListedSet {
  std::vector<std::uint8_t> tiles;           // planar rows
  std::vector<std::uint16_t> unique_groups;  // 16 entries per group
  std::vector<std::uint8_t> group_index;
};

std::vector<std::uint16_t> ReadUniqueGroups(const std::string& name) {
  const core::ListedBytes listed =
      ReadListing(name, [](std::string_view text) { return core::ReadDataListing(text, core::DataListingKind::Map); });
  const std::vector<std::uint8_t> bytes = DecodeListing(name, listed, core::kMapPlanes);
  if (bytes.size() % core::kBytesPerGroup != 0) {
    FaultAt(name, listed.end_offset,
            "the groups decode to " + std::to_string(bytes.size()) + " bytes, not whole groups of " +
                std::to_string(core::kBytesPerGroup));
  }
  std::vector<std::uint16_t> entries(bytes.size() / core::kBytesPerEntry);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i] = static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  }
  return entries;
}

std::vector<std::uint8_t> ReadGroupIndex(const std::string& name, std::size_t unique_count) {
  const core::ListedBytes listed = ReadListing(name, core::ReadSectionListing);
  if (listed.values.empty()) FaultAt(name, listed.end_offset, "no group index: the map has nothing to draw");
  for (std::size_t i = 0; i < listed.values.size(); ++i) {
    if (listed.values[i] >= unique_count) {
      FaultAt(name, listed.offsets[i],
              "group index " + HexByte(listed.values[i]) + " names no group: " +
                  (unique_count == 0 ? "the map data holds none" : "the last unique group is " + HexByte(unique_count - 1)));
    }
  }
  return listed.values;
}

ListedSet ReadListedSet(const std::string& base_path) {
  ListedSet set;
  const std::string tile_listing = TileListingName(base_path);
  const core::ListedBytes tiles = ReadListing(
      tile_listing, [](std::string_view text) { return core::ReadDataListing(text, core::DataListingKind::Tile); });
  set.tiles = DecodeListing(tile_listing, tiles, core::kTilePlanes);
  set.unique_groups = ReadUniqueGroups(GroupListingName(base_path));
  set.group_index = ReadGroupIndex(IndexListingName(base_path), set.unique_groups.size() / core::kGroupEntries);
  return set;
}

bool UsesSecondPalette(const std::vector<std::uint16_t>& entries) {
  return std::any_of(entries.begin(), entries.end(),
                     [](std::uint16_t entry) { return core::ReadMapEntry(entry).second_palette; });
}

// The set's own palette file may be missing, and the map is then drawn in grey; one named by the
// user must be there.
core::Palettes LoadPalettes(const PreviewRequest& request, bool second_palette_used, common::MessageSink& messages) {
  const bool named = !request.palette_file.empty();
  const std::string name = named ? request.palette_file : request.base_path + ".pal";
  if (!named && !runtime::FileExists(name)) {
    messages.Add("No palette at " + name + ": drawn in grey, the second palette tinted blue");
    return core::GreyRamps();
  }
  const std::string text = ReadWholeFile(name);
  core::PaletteFile palette;
  try {
    palette = core::ReadPaletteText(text);
  } catch (const core::TextError& error) {
    FaultAt(name, error.offset(), error.what());
  }
  if (palette.colour_count == core::kPaletteColours && second_palette_used) {
    messages.Add(name + " holds 16 colours: tiles on the second palette drawn in grey tinted blue");
  }
  return palette.colours;
}

std::string Size(const core::RgbImage& image) {
  return std::to_string(image.width()) + " x " + std::to_string(image.height()) + " pixels";
}

void WritePicture(const std::string& name, const core::RgbImage& image, common::MessageSink& messages) {
  OnFile(name, [&] { WritePng(name, image); });
  messages.Add("Wrote " + name + " (" + Size(image) + ")");
}

void ListRarelyUsedGroups(const std::vector<core::GroupUse>& uses, common::MessageSink& messages) {
  const std::vector<core::GroupUse> rare = core::RarelyUsedGroups(uses);
  messages.Add("Unique groups used at most " + std::to_string(core::kRarelyUsedGroup) + " times: " +
               std::to_string(rare.size()) + " of " + std::to_string(uses.size()));
  for (const core::GroupUse& use : rare) {
    messages.Add("Group " + HexByte(use.unique) + ": used " + std::to_string(use.uses) +
                 (use.uses == 1 ? " time" : " times") + ", first at group column " +
                 std::to_string(use.first_group % core::kGroupsPerGroupRow) + ", row " +
                 std::to_string(use.first_group / core::kGroupsPerGroupRow));
  }
}

}  // namespace

std::string PreviewPictureName(const std::string& base_path) { return base_path + kPictureSuffix; }

std::string GroupsPictureName(const std::string& picture_file) {
  const std::string suffix = kPictureSuffix;
  if (picture_file.size() >= suffix.size()) {
    const std::size_t at = picture_file.size() - suffix.size();
    const bool png = std::equal(suffix.begin(), suffix.end(), picture_file.begin() + static_cast<std::ptrdiff_t>(at),
                                [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    if (png) return picture_file.substr(0, at) + kGroupsMark + picture_file.substr(at);
  }
  return picture_file + kGroupsMark;
}

void PreviewExportSet(const PreviewRequest& request, common::MessageSink& messages) {
  const ListedSet set = ReadListedSet(request.base_path);
  const std::size_t map_rows = set.group_index.size() / core::kGroupsPerGroupRow * core::kGroupSide;
  if (!FitsPng(core::kMapWidth * core::kTileSide, map_rows * core::kTileSide)) {
    throw runtime::RuntimeError(IndexListingName(request.base_path) + ": a map of " + std::to_string(map_rows) +
                                " rows is too high for one picture");
  }
  const std::vector<std::uint16_t> entries = core::MapFromGroups(set.unique_groups, set.group_index);
  const core::MapPicture picture{set.tiles, entries, LoadPalettes(request, UsesSecondPalette(entries), messages)};

  const std::size_t tile_count = core::TileCount(set.tiles.size());
  if (const auto past = core::FirstEntryPastTiles(entries, tile_count)) {
    messages.Add("Map entries name tiles past the " + std::to_string(tile_count) + " of " +
                 TileListingName(request.base_path) + ", drawn as magenta checks: the first at map column " +
                 std::to_string(*past % core::kMapWidth) + ", row " + std::to_string(*past / core::kMapWidth));
  }

  const core::RgbImage image = core::RenderMap(picture);
  const std::string picture_file = request.output_file.empty() ? PreviewPictureName(request.base_path) : request.output_file;
  WritePicture(picture_file, image, messages);
  if (!request.groups) return;

  const std::vector<core::GroupUse> uses =
      core::CountGroupUses(set.group_index, set.unique_groups.size() / core::kGroupEntries);
  WritePicture(GroupsPictureName(picture_file), core::DrawGroupUse(image, set.group_index, uses), messages);
  ListRarelyUsedGroups(uses, messages);
}

}  // namespace plenthor::app
