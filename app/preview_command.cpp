// Listings to pictures: every byte drawn comes from a listing, so a wrong byte there shows in the picture.
#include "app/preview_command.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/listing_files.hpp"
#include "app/export_set_names.hpp"
#include "app/png_writer.hpp"
#include "core/console_palette.hpp"
#include "core/group_usage.hpp"
#include "core/map_groups.hpp"
#include "core/map_picture.hpp"
#include "runtime/file_system.hpp"
#include "runtime/path_syntax.hpp"
#include "runtime/replacing_output.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::app {
namespace {

constexpr std::string_view kPictureSuffix = ".png";  // matched in any case in a picture named by the user
constexpr const char* kGroupsMark = "-groups";

// Checked on the index alone, before anything is decoded: a picture the PNG writer cannot take
// would otherwise be drawn in full first.
void RequireDrawableHeight(const std::string& name, const core::ListedBytes& index) {
  const std::size_t group_rows = index.values.size() / core::kGroupsPerGroupRow;
  const std::size_t most_group_rows = MostPngRows(core::kMapPixelWidth) / core::kGroupPixels;
  if (group_rows <= most_group_rows) return;
  runtime::FailAbout(name, "a map of " + std::to_string(group_rows) +
                               " group rows is too high for one picture: the PNG writer takes at most " +
                               std::to_string(most_group_rows) + " group rows (" +
                               std::to_string(most_group_rows * core::kGroupPixels) + " rows of " +
                               std::to_string(core::kMapPixelWidth) + " pixels)");
}

bool UsesSecondPalette(const std::vector<std::uint16_t>& entries) {
  return std::any_of(entries.begin(), entries.end(),
                     [](std::uint16_t entry) { return core::ReadMapEntry(entry).second_palette; });
}

// Without the set's own palette file the map is drawn in grey.
core::Palettes DrawingPalettes(const ListedSet& set, bool second_palette_used, common::MessageSink& messages) {
  if (!set.palette) {
    messages.Add("No palette at " + set.palette_file + ": drawn in grey, the second palette tinted blue");
    return core::GreyRamps();
  }
  if (set.palette->colour_count == core::kPaletteColours && second_palette_used) {
    messages.Add(set.palette_file + " holds 16 colours: tiles on the second palette drawn in grey tinted blue");
  }
  return set.palette->colours;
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

// No picture may take the name of a file the set is made from or holds, or of the palette it reads.
void RequireDistinctPictures(const PreviewRequest& request, const std::vector<std::string>& pictures) {
  const ExportSetNames names(request.base_path);
  for (const std::string& picture : pictures) {
    RequireNoSetFile(names, picture);
    if (!request.palette_file.empty()) runtime::RequireDistinctOutput(request.palette_file, picture);
  }
}

void ListRarelyUsedGroups(const std::vector<core::GroupUse>& uses, common::MessageSink& messages) {
  const std::vector<core::GroupUse> rare = core::RarelyUsedGroups(uses);
  messages.Add("Unique groups used at most " + std::to_string(core::kRarelyUsedGroup) + " times: " +
               std::to_string(rare.size()) + " of " + std::to_string(uses.size()));
  for (const core::GroupUse& use : rare) {
    messages.Add("Group " + GroupIndexText(use.unique) + ": used " + std::to_string(use.uses) +
                 (use.uses == 1 ? " time" : " times") + ", first at group column " +
                 std::to_string(use.first_group % core::kGroupsPerGroupRow) + ", row " +
                 std::to_string(use.first_group / core::kGroupsPerGroupRow));
  }
}

}  // namespace

std::string PictureFile(const PreviewRequest& request) {
  return request.output_file.empty() ? ExportSetNames(request.base_path).preview_picture : request.output_file;
}

std::string GroupsPictureName(const std::string& picture_file) {
  if (!runtime::EndsInAnyCase(picture_file, kPictureSuffix)) return picture_file + kGroupsMark;
  const std::size_t at = picture_file.size() - kPictureSuffix.size();
  return picture_file.substr(0, at) + kGroupsMark + picture_file.substr(at);
}

void PreviewExportSet(const PreviewRequest& request, common::MessageSink& messages) {
  const ExportSetNames names(request.base_path);
  const std::string picture_file = PictureFile(request);
  std::vector<std::string> picture_names = {picture_file};
  if (request.groups) picture_names.push_back(GroupsPictureName(picture_file));
  RequireDistinctPictures(request, picture_names);

  const ListedSet set = ReadListedSet(
      names, {.palette_file = request.palette_file, .system = request.system, .check_index = RequireDrawableHeight});
  const std::vector<std::uint16_t> entries = core::MapFromGroups(set.unique_groups, set.GroupIndex());
  const core::MapPicture picture{set.tiles, entries, DrawingPalettes(set, UsesSecondPalette(entries), messages)};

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
  const std::vector<core::GroupUse> uses = core::CountGroupUses(set.GroupIndex(), set.UniqueGroupCount());
  pictures.push_back({picture_names[1], core::DrawGroupUse(pictures[0].image, set.GroupIndex(), uses)});
  WritePictures(pictures, messages);
  ListRarelyUsedGroups(uses, messages);
}

}  // namespace plenthor::app
