// The source read whole and turned into the set in memory; the three files replaced together after.
#include "app/import_command.hpp"

#include "app/export_set_names.hpp"
#include "app/listing_files.hpp"
#include "app/png_picture.hpp"
#include "app/tiled_map.hpp"
#include "common/hex_tile_rows.hpp"
#include "core/console_palette.hpp"
#include "core/export_set_text.hpp"
#include "core/hex_digits.hpp"
#include "core/level_import.hpp"
#include "core/planar_row.hpp"
#include "runtime/file_system.hpp"
#include "runtime/input_file.hpp"
#include "runtime/path_syntax.hpp"
#include "runtime/replacing_output.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::app {
namespace {

bool IsPictureName(const std::string& name) { return runtime::EndsInAnyCase(name, ".png"); }

// An earlier set's file named as another kind (a map as tiles, say) would be read as if it were one.
void RequireKind(const std::string& file, const std::string& extension, const std::string& option,
                 const std::string& what) {
  if (!file.empty() && !runtime::EndsInAnyCase(file, extension)) {
    runtime::FailAbout(file, option + " takes an earlier set's " + what + ", a " + extension + " file");
  }
}

// No output may be one of the files the import reads: a set grown from an earlier one goes under
// a base path of its own.
void RequireDistinctOutputs(const ImportRequest& request, const ExportSetNames& names) {
  for (const std::string& output : {names.tile_file, names.map_file, names.palette_file}) {
    for (const std::string& input : {request.source, request.tiles_file, request.palette_file}) {
      if (!input.empty()) runtime::RequireDistinctOutput(input, output);
    }
  }
}

TiledMapPicture ReadSource(const ImportRequest& request) {
  if (IsTiledMapName(request.source)) return ReadTiledMap(request.source, request.layers, runtime::ReadWholeFile);
  if (!IsPictureName(request.source)) runtime::FailAbout(request.source, "not a .png picture, nor a .tmx or .tmj Tiled map");
  if (!request.layers.empty()) runtime::FailAbout(request.source, "--layer is for a Tiled map; a picture has no layers");
  const std::vector<std::uint8_t> bytes = runtime::ReadWholeFile(request.source);
  return {runtime::AboutFile(request.source, [&] { return DecodePngPicture(bytes); }), 0};
}

// An earlier set's tiles, read by the reader encode reads a tile file with, so a fault is named as
// encode names it; the file must hold whole tiles.
std::vector<core::TilePixels> ReadEarlierTiles(const std::string& name) {
  runtime::InputFile file(name);
  const std::uint64_t length = file.Size();
  std::vector<core::TilePixels> tiles;
  std::size_t row = 0;  // of all the tiles, counted from the first
  common::ReadPlanarRows(file, common::HexTileRowCount(length), [&](std::span<const std::uint8_t> rows) {
    for (std::size_t at = 0; at < rows.size(); at += core::kBytesPerPlanarRow, ++row) {
      if (row % core::kTileSide == 0) tiles.emplace_back();
      const auto pixels = core::UnpackPlanarRow(rows.subspan(at).first<core::kBytesPerPlanarRow>());
      std::copy(pixels.begin(), pixels.end(), tiles.back().begin() + (row % core::kTileSide) * core::kTileSide);
    }
  });
  file.Close();
  if (length % core::kTilePixels != 0) {
    runtime::FailAbout(name, std::to_string(length) + " digits are no whole number of tiles of 64", length + 1);
  }
  return tiles;
}

core::ImportSettings Settings(const ImportRequest& request) {
  core::ImportSettings settings;
  settings.system = request.system;
  settings.background = request.background;
  settings.flips = request.flips;
  settings.no_new_tiles = request.no_new_tiles;
  if (!request.tiles_file.empty()) settings.earlier_tiles = ReadEarlierTiles(request.tiles_file);
  if (!request.palette_file.empty()) {
    const core::PaletteFile palette = ReadPaletteFile(request.palette_file, request.system);
    const auto end = palette.values.begin() + static_cast<std::ptrdiff_t>(palette.colour_count);
    settings.earlier_palette.emplace(palette.values.begin(), end);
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

bool IsImportSource(const std::string& name) { return IsPictureName(name) || IsTiledMapName(name); }

std::string ImportBasePath(const std::string& source) {
  const std::size_t dot = source.find_last_of('.');
  if (dot == std::string::npos || dot < runtime::NameStart(source)) return source;
  return source.substr(0, dot);
}

std::string ImportOutputBase(const ImportRequest& request) {
  const std::string& base = request.base_path;
  if (base.empty()) return ImportBasePath(request.source);
  const std::string last = base.substr(runtime::NameStart(base));
  if (last.empty() || last == "." || last == "..") {
    const std::string folder = last.empty() ? base : base + "/";
    const std::string source_base = ImportBasePath(request.source);
    return folder + source_base.substr(runtime::NameStart(source_base));
  }
  for (const std::string_view extension : kExportExtensions) {
    std::string suffix(1, '.');
    suffix.append(extension);  // appended, not "." + ...: GCC's mingw build takes that for an overlapping copy
    if (runtime::EndsInAnyCase(base, suffix)) return base.substr(0, base.size() - suffix.size());
  }
  return base;
}

void ImportExportSet(const ImportRequest& request, common::MessageSink& messages) {
  RequireKind(request.tiles_file, ".til", "--tiles", "tiles");
  RequireKind(request.palette_file, ".pal", "--palette", "palette");
  const ExportSetNames names(ImportOutputBase(request));
  RequireDistinctOutputs(request, names);
  const core::ImportSettings settings = Settings(request);
  const TiledMapPicture source = ReadSource(request);
  core::ImportedLevel level;
  try {
    level = core::ImportLevel(source.picture, settings);
  } catch (const core::LevelError& error) {
    runtime::FailAbout(request.source, error.what());
  }
  runtime::ReplacingOutputs outputs;
  Write(outputs, names.tile_file, core::TileText(level.tiles));
  Write(outputs, names.map_file, core::MapText(level.entries));
  Write(outputs, names.palette_file, core::PaletteText(level.palette, request.system));
  outputs.Commit();
  if (level.tiles.size() > core::kRoomyTiles) {
    messages.Add("Warning: " + std::to_string(level.tiles.size()) + " tiles; tile numbers past " +
                 std::to_string(core::kRoomyTiles - 1) +
                 " reach into the video memory a game usually keeps for the map and sprites");
  }
  if (level.added_columns != 0) {
    messages.Add("Padded with " + Counted(level.added_columns, "column", "columns") +
                 " of background tiles at the right, to 256 pixels across");
  }
  if (level.added_rows != 0) {
    messages.Add("Padded with " + Counted(level.added_rows, "row", "rows") +
                 " of background tiles at the bottom, to whole rows of 4 x 4 groups");
  }
  messages.Add(Summary(request, level, source.ignored_layers));
}

}  // namespace plenthor::app
