// Listings to pictures: every byte drawn comes from a listing, so a wrong byte there shows in the picture.
#include "app/preview_command.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

#include "app/listing_files.hpp"
#include "app/export_set_names.hpp"
#include "app/png_writer.hpp"
#include "core/console_palette.hpp"
#include "core/group_usage.hpp"
#include "core/hex_digits.hpp"
#include "core/listing_reader.hpp"
#include "core/map_groups.hpp"
#include "core/map_picture.hpp"
#include "core/plane_rle_decoder.hpp"
#include "runtime/file_system.hpp"
#include "runtime/replacing_output.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::app {
namespace {

constexpr const char* kPictureSuffix = ".png";  // matched in any case in a picture named by the user
constexpr const char* kGroupsMark = "-groups";

std::string HexByte(std::size_t value) {
  return {'$', core::kUpperHexDigits[(value >> 4) & 0xF], core::kUpperHexDigits[value & 0xF]};
}

std::vector<std::uint8_t> DecodeListing(const std::string& name, const core::ListedBytes& listed,
                                        std::size_t plane_count) {
  try {
    return core::DecodePlanes(listed.values, plane_count);
  } catch (const core::StreamError& error) {
    FailInListedStream(name, listed, error);
  }
}

struct ListedSet {
  std::vector<std::uint8_t> tiles;           // planar rows
  std::vector<std::uint16_t> unique_groups;  // 16 entries per group
  std::vector<std::uint8_t> group_index;
};

std::vector<std::uint16_t> UniqueGroups(const std::string& name, const core::ListedBytes& listed) {
  const std::vector<std::uint8_t> bytes = DecodeListing(name, listed, core::kMapPlanes);
  if (bytes.size() % core::kBytesPerGroup != 0) {
    runtime::FailAtOffset(name, listed.end_offset,
                          "the groups decode to " + std::to_string(bytes.size()) + " bytes, not whole groups of " +
                              std::to_string(core::kBytesPerGroup));
  }
  std::vector<std::uint16_t> entries(bytes.size() / core::kBytesPerEntry);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i] = static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  }
  return entries;
}

std::vector<std::uint8_t> GroupIndex(const std::string& name, const core::ListedBytes& listed, std::size_t unique_count) {
  for (std::size_t i = 0; i < listed.values.size(); ++i) {
    if (listed.values[i] >= unique_count) {
      runtime::FailAtOffset(name, listed.offsets[i],
                            "group index " + HexByte(listed.values[i]) + " names no group: " +
                                (unique_count == 0 ? "the map data holds none" : "the last unique group is " + HexByte(unique_count - 1)));
    }
  }
  return listed.values;
}

// Checked on the index alone, before anything is decoded: a picture the PNG writer cannot take
// would otherwise be drawn in full first.
void RequireDrawableHeight(const std::string& name, const core::ListedBytes& index) {
  if (index.values.empty()) runtime::FailAtOffset(name, index.end_offset, "no group index: the map has nothing to draw");
  constexpr std::size_t kPictureWidth = core::kMapWidth * core::kTileSide;
  constexpr std::size_t kGroupRowPixels = core::kGroupSide * core::kTileSide;
  const std::size_t group_rows = index.values.size() / core::kGroupsPerGroupRow;
  const std::size_t most_group_rows = MostPngRows(kPictureWidth) / kGroupRowPixels;
  if (group_rows <= most_group_rows) return;
  runtime::FailAbout(name, "a map of " + std::to_string(group_rows) +
                               " group rows is too high for one picture: the PNG writer takes at most " +
                               std::to_string(most_group_rows) + " group rows (" +
                               std::to_string(most_group_rows * kGroupRowPixels) + " rows of " +
                               std::to_string(kPictureWidth) + " pixels)");
}

ListedSet ReadListedSet(const ExportSetNames& names) {
  const std::string& tile_listing = names.tile_listing;
  const std::string& group_listing = names.group_listing;
  const std::string& index_listing = names.index_listing;
  const core::ListedBytes tiles = ReadTileListing(tile_listing);
  const core::ListedBytes groups = ReadGroupListing(group_listing);
  const core::ListedBytes index = ReadIndexListing(index_listing);
  RequireDrawableHeight(index_listing, index);

  ListedSet set;
  set.tiles = DecodeListing(tile_listing, tiles, core::kTilePlanes);
  set.unique_groups = UniqueGroups(group_listing, groups);
  set.group_index = GroupIndex(index_listing, index, set.unique_groups.size() / core::kGroupEntries);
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
  const std::string name = named ? request.palette_file : ExportSetNames(request.base_path).palette_file;
  runtime::RefuseDeviceInput(name);
  if (!named && !runtime::FileExists(name)) {
    messages.Add("No palette at " + name + ": drawn in grey, the second palette tinted blue");
    return core::GreyRamps();
  }
  const core::PaletteFile palette = ReadPaletteFile(name);
  if (palette.colour_count == core::kPaletteColours && second_palette_used) {
    messages.Add(name + " holds 16 colours: tiles on the second palette drawn in grey tinted blue");
  }
  return palette.colours;
}

std::string Size(const core::RgbImage& image) {
  return std::to_string(image.width()) + " x " + std::to_string(image.height()) + " pixels";
}

struct Picture {
  std::string name;
  core::RgbImage image;
};

// Every picture is encoded before the first is written, and they take their names together.
void WritePictures(const std::vector<Picture>& pictures, common::MessageSink& messages) {
  std::vector<std::vector<std::uint8_t>> encoded;
  for (const Picture& picture : pictures) {
    encoded.push_back(runtime::AboutFile(picture.name, [&] { return EncodePng(picture.image); }));
  }
  runtime::ReplacingOutputs outputs;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    runtime::AboutFile(pictures[i].name, [&] { outputs.Add(pictures[i].name).Write(encoded[i]); });
  }
  outputs.Commit();
  for (const Picture& picture : pictures) messages.Add("Wrote " + picture.name + " (" + Size(picture.image) + ")");
}

// No picture may take the name of a file the set holds or the preview reads.
void RequireDistinctPictures(const PreviewRequest& request, const std::vector<std::string>& pictures) {
  const ExportSetNames names(request.base_path);
  std::vector<std::string> inputs = {names.tile_listing, names.group_listing, names.index_listing,
                                     names.tile_file,    names.map_file,      names.palette_file};
  if (!request.palette_file.empty()) inputs.push_back(request.palette_file);
  for (const std::string& picture : pictures) {
    for (const std::string& input : inputs) runtime::RequireDistinctOutput(input, picture);
  }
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

std::string PictureFile(const PreviewRequest& request) {
  return request.output_file.empty() ? ExportSetNames(request.base_path).picture : request.output_file;
}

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
  const ExportSetNames names(request.base_path);
  const std::string picture_file = PictureFile(request);
  std::vector<std::string> picture_names = {picture_file};
  if (request.groups) picture_names.push_back(GroupsPictureName(picture_file));
  RequireDistinctPictures(request, picture_names);

  const ListedSet set = ReadListedSet(names);
  const std::vector<std::uint16_t> entries = core::MapFromGroups(set.unique_groups, set.group_index);
  const core::MapPicture picture{set.tiles, entries, LoadPalettes(request, UsesSecondPalette(entries), messages)};

  const std::size_t tile_count = core::TileCount(set.tiles.size());
  if (const auto past = core::FirstEntryPastTiles(entries, tile_count)) {
    messages.Add("Map entries name tiles past the " + std::to_string(tile_count) + " of " +
                 names.tile_listing + ", drawn as magenta checks: the first at map column " +
                 std::to_string(*past % core::kMapWidth) + ", row " + std::to_string(*past / core::kMapWidth));
  }

  std::vector<Picture> pictures = {{picture_file, core::RenderMap(picture)}};
  if (!request.groups) {
    WritePictures(pictures, messages);
    return;
  }
  const std::vector<core::GroupUse> uses =
      core::CountGroupUses(set.group_index, set.unique_groups.size() / core::kGroupEntries);
  pictures.push_back({picture_names[1], core::DrawGroupUse(pictures[0].image, set.group_index, uses)});
  WritePictures(pictures, messages);
  ListRarelyUsedGroups(uses, messages);
}

}  // namespace plenthor::app
