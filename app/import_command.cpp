// The source read whole and turned into the set in memory; the three files replaced together after.
#include "app/import_command.hpp"

#include <algorithm>
#include <cctype>

#include "app/export_set_names.hpp"
#include "app/png_picture.hpp"
#include "app/tiled_map.hpp"
#include "core/console_palette.hpp"
#include "core/export_set_text.hpp"
#include "core/hex_digits.hpp"
#include "core/level_import.hpp"
#include "core/text_error.hpp"
#include "runtime/input_file.hpp"
#include "runtime/replacing_output.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::app {
namespace {

bool IsPictureName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string suffix = name.substr(name.size() - 4);
  std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return suffix == ".png";
}

TiledMapPicture ReadSource(const ImportRequest& request) {
  if (IsTiledMapName(request.source)) return ReadTiledMap(request.source, request.layers, runtime::ReadWholeFile);
  if (!IsPictureName(request.source)) runtime::FailAbout(request.source, "not a .png picture, nor a .tmx or .tmj Tiled map");
  if (!request.layers.empty()) runtime::FailAbout(request.source, "--layer is for a Tiled map; a picture has no layers");
  const std::vector<std::uint8_t> bytes = runtime::ReadWholeFile(request.source);
  try {
    return {DecodePngPicture(bytes), 0};
  } catch (const PictureError& error) {
    runtime::FailAbout(request.source, error.what());
  }
}

template <typename Parse>
auto ParseEarlier(const std::string& name, Parse parse) {
  const std::vector<std::uint8_t> bytes = runtime::ReadWholeFile(name);
  try {
    return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const core::TextError& error) {
    runtime::FailAbout(name, error.what(), error.offset() + 1);
  }
}

core::ImportSettings Settings(const ImportRequest& request) {
  core::ImportSettings settings;
  settings.flips = request.flips;
  settings.no_new_tiles = request.no_new_tiles;
  if (!request.tiles_file.empty()) settings.earlier_tiles = ParseEarlier(request.tiles_file, core::ReadTileText);
  if (!request.palette_file.empty()) {
    settings.earlier_palette = ParseEarlier(request.palette_file, [](std::string_view text) {
      const core::PaletteFile palette = core::ReadPaletteText(text);
      std::vector<std::uint8_t> values;
      for (std::size_t at = 0; at + 1 < text.size(); at += 2) {
        values.push_back(static_cast<std::uint8_t>(core::HexDigitValue(static_cast<std::uint8_t>(text[at])) << 4 |
                                                   core::HexDigitValue(static_cast<std::uint8_t>(text[at + 1]))) &
                         0x3F);
      }
      values.resize(palette.colour_count);
      return values;
    });
  }
  return settings;
}

std::string Counted(std::size_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Summary(const ImportRequest& request, const core::ImportedLevel& level, std::size_t ignored_layers) {
  std::string tiles = Counted(level.tiles.size(), "unique tile", "unique tiles");
  if (!request.tiles_file.empty()) {
    tiles += ", " + std::to_string(level.added_tiles) + " added to the " +
             std::to_string(level.tiles.size() - level.added_tiles) + " of " + request.tiles_file;
  }
  return "Imported " + request.source + ": " + tiles + " (" + std::to_string(level.repeats) +
         " more found as repeats, " + std::to_string(level.flipped_repeats) + " of them flipped), " +
         Counted(level.entries.size(), "map entry", "map entries") + ", " +
         Counted(level.colours, "colour", "colours") + " in " + Counted(level.palettes, "palette", "palettes") +
         (ignored_layers == 0 ? "" : "; " + Counted(ignored_layers, "object or image layer", "object or image layers") +
                                         " left out");
}

void Write(runtime::ReplacingOutputs& outputs, const std::string& name, const std::string& text) {
  outputs.Add(name).Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace

std::string ImportBasePath(const std::string& source) {
  const std::size_t dot = source.find_last_of('.');
  const std::size_t slash = source.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return source;
  return source.substr(0, dot);
}

void ImportExportSet(const ImportRequest& request, common::MessageSink& messages) {
  const core::ImportSettings settings = Settings(request);
  const TiledMapPicture source = ReadSource(request);
  core::ImportedLevel level;
  try {
    level = core::ImportLevel(source.picture, settings);
  } catch (const core::LevelError& error) {
    runtime::FailAbout(request.source, error.what());
  }
  const std::string base = request.base_path.empty() ? ImportBasePath(request.source) : request.base_path;
  runtime::ReplacingOutputs outputs;
  const ExportSetNames names(base);
  Write(outputs, names.tile_file, core::TileText(level.tiles));
  Write(outputs, names.map_file, core::MapText(level.entries));
  Write(outputs, names.palette_file, core::PaletteText(level.palette));
  outputs.Commit();
  if (level.tiles.size() > core::kRoomyTiles) {
    messages.Add("Warning: " + std::to_string(level.tiles.size()) + " tiles; tile numbers past " +
                 std::to_string(core::kRoomyTiles - 1) +
                 " reach into the video memory a game usually keeps for the map and sprites");
  }
  messages.Add(Summary(request, level, source.ignored_layers));
}

}  // namespace plenthor::app
