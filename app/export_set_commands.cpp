// Locating an export set from any one of its files, and encoding its tile and map data.
#include "app/export_set_commands.hpp"

#include <array>
#include <cstdint>
#include <vector>

#include "app/export_set_names.hpp"
#include "app/listing_files.hpp"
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

EncodeOutcome EncodeExportSet(const MainPanel& panel, common::MessageSink& messages, const EncodeExtras& extras) {
  // The budget is first needed after the tiles are read: a typo must stop Encode before any file is
  // read or written, or the set would mix new tiles with the earlier map listings.
  const std::int32_t ram_budget = RamBudget(panel.max_ram);
  // A label that makes no name in the listings' syntax gives listings that do not assemble.
  if (!core::IsListingLabel(panel.label)) {
    const core::ListingNotation& notation = core::NotationOf(panel.syntax);
    throw runtime::RuntimeError("label \"" + panel.label + "\" makes no name in the " + std::string(notation.name) +
                                " listings: " + std::string(notation.label_rule));
  }
  RequireSectionPlace(panel.syntax, extras.section);
  // A half that fails after the other half was written would leave a mixed set: check both first.
  const ExportSetNames names(panel.base_path);
  std::vector<std::string> outputs_named = {names.tile_listing, names.group_listing, names.index_listing};
  for (const std::string& output : ExtraOutputs(extras, panel.syntax, names)) outputs_named.push_back(output);
  std::vector<const std::string*> inputs = {&panel.tile_file, &panel.map_file};
  if (extras.palette_listing) inputs.push_back(&panel.palette_file);
  for (const std::string* input : inputs) {
    runtime::RefuseDeviceInput(*input);
    for (const std::string& output : outputs_named) {
      if (!input->empty()) runtime::RequireDistinctOutput(*input, output);
    }
  }

  // Everything is computed before any output is written, and the outputs take their names
  // together: a failure anywhere leaves every earlier output as it was.
  std::optional<CompressedTiles> tiles;
  if (runtime::FileExists(panel.tile_file)) {
    tiles = CompressTileFile(panel.tile_file);
  } else {
    messages.Add("No Tile Data");
  }
  std::optional<MapListings> map_listings;
  if (runtime::FileExists(panel.map_file)) {
    map_listings = CompressMapFile(panel.map_file, ram_budget, messages);
  } else {
    messages.Add("No Map Data");
  }
  std::optional<std::vector<std::uint8_t>> palette;
  if (extras.palette_listing) {
    if (runtime::FileExists(panel.palette_file)) {
      palette = PaletteBytes(ReadPaletteFile(panel.palette_file, extras.system), extras.system);
    } else {
      messages.Add("No Palette Data: no palette listing written");
    }
  }

  runtime::ReplacingOutputs outputs;
  const core::ListingForm form(panel.syntax, extras.section);
  if (tiles) WriteTileListing(outputs.Add(names.tile_listing).file(), panel.label, tiles->stream, form);
  if (map_listings) {
    runtime::ReplacingOutput& group_listing = outputs.Add(names.group_listing);
    WriteMapListings(group_listing, outputs.Add(names.index_listing), panel.label, *map_listings, form);
  }
  const EncodedSet set{.tiles = tiles ? &*tiles : nullptr,
                       .map = map_listings ? &*map_listings : nullptr,
                       .palette = palette ? &*palette : nullptr};
  WriteExtras(outputs, names, panel.label, extras, form, set);
  outputs.Commit();
  const EncodeOutcome outcome{.tiles_written = tiles.has_value(), .map_written = map_listings.has_value()};
  return outcome;
}

}  // namespace plenthor::app
