// Locating an export set from any one of its files, and encoding its tile and map data.
#include "app/export_set_commands.hpp"

#include <array>
#include <cstdint>
#include <vector>

#include "app/export_set_names.hpp"
#include "app/tile_data_command.hpp"
#include "runtime/file_system.hpp"
#include "runtime/replacing_output.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::app {
namespace {

constexpr std::size_t kExtensionLength = 3;
constexpr std::size_t kSuffixLength = 4;  // the extension and the character before it

struct ExportFile {
  std::string ExportSetNames::*name;
  std::string MainPanel::*field;
  const char* missing_line;
};

constexpr std::array<ExportFile, 3> kExportFiles = {{
    {&ExportSetNames::tile_file, &MainPanel::tile_file, "Tile Data Not Present"},
    {&ExportSetNames::map_file, &MainPanel::map_file, "Map Data Not Present"},
    {&ExportSetNames::palette_file, &MainPanel::palette_file, "Palette Data Not Present"},
}};

std::string LastCharacters(const std::string& text, std::size_t count) {
  return text.substr(text.size() > count ? text.size() - count : 0);
}

bool HasAcceptedExtension(const std::string& name) {
  const std::string extension = LastCharacters(name, kExtensionLength);
  for (const std::string_view accepted : kExportExtensions) {
    if (extension == accepted) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> ExportSetBasePath(const std::string& chosen_file) {
  if (!HasAcceptedExtension(chosen_file)) return std::nullopt;
  return chosen_file.substr(0, chosen_file.size() > kSuffixLength ? chosen_file.size() - kSuffixLength : 0);
}

bool OpenExportSet(const std::string& chosen_file, MainPanel& panel, common::MessageSink& messages) {
  const std::optional<std::string> base_path = ExportSetBasePath(chosen_file);
  if (!base_path) {
    messages.Add("no dice");
    messages.Add(LastCharacters(chosen_file, kExtensionLength));
    return false;
  }
  panel.export_folder = runtime::FolderOfFile(chosen_file);
  panel.base_path = *base_path;

  const ExportSetNames names(panel.base_path);
  for (const ExportFile& file : kExportFiles) {
    const std::string& name = names.*file.name;
    if (runtime::FileExists(name)) {
      panel.*file.field = name;
    } else {
      messages.Add(file.missing_line);
    }
  }
  return true;
}

EncodeOutcome EncodeExportSet(const MainPanel& panel, common::MessageSink& messages) {
  // A label that makes no name in the listings' syntax gives listings that do not assemble.
  if (!core::IsListingLabel(panel.label)) {
    const core::ListingNotation& notation = core::NotationOf(panel.syntax);
    throw runtime::RuntimeError("label \"" + panel.label + "\" makes no name in the " + std::string(notation.name) +
                                " listings: " + std::string(notation.label_rule));
  }
  // A half that fails after the other half was written would leave a mixed set: check both first.
  const ExportSetNames names(panel.base_path);
  for (const std::string* input : {&panel.tile_file, &panel.map_file}) {
    runtime::RefuseDeviceInput(*input);
    for (const std::string& listing : {names.tile_listing, names.group_listing, names.index_listing}) {
      if (!input->empty()) runtime::RequireDistinctOutput(*input, listing);
    }
  }

  // Tiles and map are both computed before any listing is written, and the three listings take
  // their names together: a failure anywhere leaves every earlier listing as it was.
  std::optional<std::vector<std::uint8_t>> tile_stream;
  if (runtime::FileExists(panel.tile_file)) {
    tile_stream = CompressTileFile(panel.tile_file);
  } else {
    messages.Add("No Tile Data");
  }
  std::optional<MapListings> map_listings;
  if (runtime::FileExists(panel.map_file)) {
    map_listings = CompressMapFile(
        {.map_file = panel.map_file,
         .label = panel.label,
         .max_ram_text = panel.max_ram,
         .base_path = panel.base_path,
         .syntax = panel.syntax},
        messages);
  } else {
    messages.Add("No Map Data");
  }

  runtime::ReplacingOutputs outputs;
  if (tile_stream) WriteTileListing(outputs.Add(names.tile_listing).file(), panel.label, *tile_stream, panel.syntax);
  if (map_listings) {
    runtime::ReplacingOutput& group_listing = outputs.Add(names.group_listing);
    WriteMapListings(group_listing, outputs.Add(names.index_listing), panel.label, *map_listings, panel.syntax);
  }
  outputs.Commit();
  const EncodeOutcome outcome{.tiles_written = tile_stream.has_value(), .map_written = map_listings.has_value()};
  return outcome;
}

}  // namespace plenthor::app
