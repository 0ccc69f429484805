// Locating an export set from any one of its files, and encoding its tile and map data.
#include "app/export_set_commands.hpp"

#include <array>

#include "app/tile_data_command.hpp"
#include "runtime/file_system.hpp"

namespace plenthor::app {
namespace {

constexpr std::size_t kExtensionLength = 3;
constexpr std::size_t kSuffixLength = 4;  // the extension and the character before it
constexpr std::array<const char*, 3> kAcceptedExtensions = {"map", "til", "pal"};

struct ExportFile {
  const char* suffix;
  std::string MainPanel::*field;
  const char* missing_line;
};

constexpr std::array<ExportFile, 3> kExportFiles = {{
    {".til", &MainPanel::tile_file, "Tile Data Not Present"},
    {".map", &MainPanel::map_file, "Map Data Not Present"},
    {".pal", &MainPanel::palette_file, "Palette Data Not Present"},
}};

std::string LastCharacters(const std::string& text, std::size_t count) {
  return text.substr(text.size() > count ? text.size() - count : 0);
}

bool HasAcceptedExtension(const std::string& name) {
  const std::string extension = LastCharacters(name, kExtensionLength);
  for (const char* accepted : kAcceptedExtensions) {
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
  const runtime::PathParts parts = runtime::SplitPath(chosen_file);
  panel.export_folder = parts.drive.empty() ? parts.directory : parts.drive + ":" + parts.directory;
  panel.base_path = *base_path;

  for (const ExportFile& file : kExportFiles) {
    const std::string name = panel.base_path + file.suffix;
    if (runtime::FileExists(name)) {
      panel.*file.field = name;
    } else {
      messages.Add(file.missing_line);
    }
  }
  return true;
}

EncodeOutcome EncodeExportSet(const MainPanel& panel, common::MessageSink& messages) {
  // A half that fails after the other half was written would leave a mixed set: check both first.
  for (const std::string* input : {&panel.tile_file, &panel.map_file}) {
    runtime::RefuseDeviceInput(*input);
    for (const std::string& listing : {TileListingName(panel.base_path), GroupListingName(panel.base_path),
                                       IndexListingName(panel.base_path)}) {
      if (!input->empty()) runtime::RequireDistinctOutput(*input, listing);
    }
  }

  EncodeOutcome outcome;
  if (runtime::FileExists(panel.tile_file)) {
    CompressTileData(
        {.tile_file = panel.tile_file, .label = panel.label, .base_path = panel.base_path, .syntax = panel.syntax});
    outcome.tiles_written = true;
  } else {
    messages.Add("No Tile Data");
  }
  if (runtime::FileExists(panel.map_file)) {
    CompressMapData(
        {.map_file = panel.map_file,
         .label = panel.label,
         .max_ram_text = panel.max_ram,
         .base_path = panel.base_path,
         .syntax = panel.syntax},
        messages);
    outcome.map_written = true;
  } else {
    messages.Add("No Map Data");
  }
  return outcome;
}

}  // namespace plenthor::app
