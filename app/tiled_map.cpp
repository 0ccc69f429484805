// A Tiled map drawn cell by cell as Tiled draws it, so the import sees what the designer saw.
#include "app/tiled_map.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

#include "app/png_picture.hpp"
#include "app/tiled_map_model.hpp"
#include "core/level_import.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::app {
namespace {

constexpr std::uint32_t kFlipAcross = 0x80000000;
constexpr std::uint32_t kFlipDown = 0x40000000;
constexpr std::uint32_t kFlipDiagonal = 0x20000000;
constexpr std::uint32_t kRotateHexagonal = 0x10000000;
constexpr std::uint32_t kGidBits = 0x0FFFFFFF;
constexpr int kTileSide = static_cast<int>(core::kCellSide);
constexpr int kMapWidth = static_cast<int>(core::kCellsPerRow);
constexpr int kGroupSide = static_cast<int>(core::kLevelHeightStep / core::kCellSide);

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool EndsWith(const std::string& name, const std::string& suffix) {
  return name.size() >= suffix.size() && Lower(name.substr(name.size() - suffix.size())) == suffix;
}

// `relative` as seen from the folder of `from`; an absolute path stays as it is.
std::string Beside(const std::string& from, const std::string& relative) {
  const bool absolute = relative.starts_with('/') || relative.starts_with('\\') ||
                        (relative.size() > 1 && relative[1] == ':');
  if (absolute) return relative;
  const std::size_t slash = from.find_last_of("/\\");
  return slash == std::string::npos ? relative : from.substr(0, slash + 1) + relative;
}

std::string AsText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

template <typename Parse>
auto ParseOrFail(const std::string& file, Parse parse) {
  try {
    return parse();
  } catch (const TiledFault& fault) {
    runtime::FailAbout(file, fault.text, fault.byte);
  }
}

void CheckMapShape(const std::string& file, const TiledMap& map) {
  if (map.infinite) runtime::FailAbout(file, "an infinite map cannot be imported; give it a fixed size in Tiled's map properties");
  if (map.orientation != "orthogonal") {
    runtime::FailAbout(file, "a map of orientation '" + map.orientation + "' cannot be imported; only orthogonal maps can");
  }
  if (map.tile_width != kTileSide || map.tile_height != kTileSide) {
    runtime::FailAbout(file, "the map's tiles are " + std::to_string(map.tile_width) + " x " + std::to_string(map.tile_height) +
                   " pixels; they must be 8 x 8");
  }
  if (map.width != kMapWidth || map.height == 0 || map.height % kGroupSide != 0 ||
      static_cast<std::size_t>(map.height) * kMapWidth > kMaxLayerCells) {
    runtime::FailAbout(file, "the map is " + std::to_string(map.width) + " x " + std::to_string(map.height) +
                   " tiles; it must be 32 tiles wide and a multiple of 4 tiles high, 8192 at most");
  }
}

const TiledLayer& ChosenLayer(const std::string& file, const TiledMap& map, const std::string& wanted) {
  if (map.layer) {
    if (map.layer->width != map.width || map.layer->height != map.height) {
      runtime::FailAbout(file, "layer '" + map.layer->name + "' is " + std::to_string(map.layer->width) + " x " +
                     std::to_string(map.layer->height) + " tiles, not the map's size");
    }
    return *map.layer;
  }
  if (map.tile_layers.empty()) runtime::FailAbout(file, "the map has no tile layer");
  std::string names;
  for (const std::string& name : map.tile_layers) names += (names.empty() ? "'" : ", '") + name + "'";
  runtime::FailAbout(file, "the map has no tile layer named '" + wanted + "' (its tile layers: " + names + ")");
}

struct LoadedTileset {
  TiledTileset tileset;
  std::string image_file;
  core::LevelPicture image;
  int columns = 0;
  int tile_count = 0;
};

LoadedTileset LoadTileset(const std::string& map_file, TiledTileset tileset, const MapFileReader& read) {
  if (!tileset.source.empty()) {
    const std::string file = Beside(map_file, tileset.source);
    const std::string text = AsText(runtime::AboutFile(file, [&] { return read(file); }));
    tileset.defined_in = file;
    ParseOrFail(file, [&] {
      if (EndsWith(file, ".tsj") || EndsWith(file, ".json")) {
        ParseTsj(text, tileset);
      } else {
        ParseTsx(text, tileset);
      }
      return 0;
    });
  }
  const std::string& file = tileset.defined_in;
  if (tileset.image.empty()) runtime::FailAbout(file, "the tileset starting at GID " + std::to_string(tileset.first_gid) + " has no single image");
  if (tileset.tile_width != kTileSide || tileset.tile_height != kTileSide) {
    runtime::FailAbout(file, "the tileset's tiles are " + std::to_string(tileset.tile_width) + " x " +
                   std::to_string(tileset.tile_height) + " pixels; they must be 8 x 8");
  }
  if (tileset.transparent_colour) {
    runtime::FailAbout(file, "the tileset's image has a transparent colour, which a level cannot show");
  }
  LoadedTileset loaded{tileset, Beside(file, tileset.image), {}, 0, 0};
  const std::vector<std::uint8_t> bytes = runtime::AboutFile(loaded.image_file, [&] { return read(loaded.image_file); });
  try {
    loaded.image = DecodePngPicture(bytes);
  } catch (const PictureError& error) {
    runtime::FailAbout(loaded.image_file, error.what());
  }
  const auto span = [&](std::size_t size) {
    const int inner = static_cast<int>(size) - 2 * tileset.margin + tileset.spacing;
    return inner <= 0 ? 0 : inner / (kTileSide + tileset.spacing);
  };
  const int fitting_columns = span(loaded.image.width);
  const int fitting_rows = span(loaded.image.height);
  loaded.columns = tileset.columns > 0 ? std::min(tileset.columns, fitting_columns) : fitting_columns;
  loaded.tile_count = loaded.columns * fitting_rows;
  if (tileset.tile_count > 0) loaded.tile_count = std::min(loaded.tile_count, tileset.tile_count);
  return loaded;
}

std::string CellAt(int column, int row) {
  return "cell (" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

}  // namespace

bool IsTiledMapName(const std::string& name) { return EndsWith(name, ".tmx") || EndsWith(name, ".tmj"); }

core::LevelPicture ReadTiledMap(const std::string& map_file, const std::string& layer, const MapFileReader& read) {
  const std::string text = AsText(runtime::AboutFile(map_file, [&] { return read(map_file); }));
  const TiledMap map = ParseOrFail(map_file, [&] {
    return EndsWith(map_file, ".tmj") || EndsWith(map_file, ".json") ? ParseTmj(text, map_file, layer)
                                                                     : ParseTmx(text, map_file, layer);
  });
  CheckMapShape(map_file, map);
  const TiledLayer& cells = ChosenLayer(map_file, map, layer);

  // Tilesets by first GID; only those a cell uses are loaded.
  std::map<std::uint32_t, const TiledTileset*> by_first_gid;
  for (const TiledTileset& tileset : map.tilesets) by_first_gid[tileset.first_gid] = &tileset;
  std::map<std::uint32_t, std::unique_ptr<LoadedTileset>> loaded;

  core::LevelPicture picture;
  picture.width = core::kLevelWidth;
  picture.height = static_cast<std::size_t>(map.height) * core::kCellSide;
  picture.colours.resize(picture.width * picture.height);
  picture.blank_cells.assign(cells.gids.size(), false);
  const std::string layer_name = "layer '" + cells.name + "': ";
  for (std::size_t cell = 0; cell < cells.gids.size(); ++cell) {
    const int column = static_cast<int>(cell) % kMapWidth;
    const int row = static_cast<int>(cell) / kMapWidth;
    const std::uint32_t raw = cells.gids[cell];
    const std::uint32_t gid = raw & kGidBits;
    if (gid == 0) {
      picture.blank_cells[cell] = true;
      continue;
    }
    if ((raw & (kFlipDiagonal | kRotateHexagonal)) != 0) {
      runtime::FailAbout(map_file, layer_name + CellAt(column, row) +
                         " is flipped diagonally (rotated), which a map entry cannot show; only horizontal and "
                         "vertical flips can be imported");
    }
    auto found = by_first_gid.upper_bound(gid);
    if (found == by_first_gid.begin()) {
      runtime::FailAbout(map_file, layer_name + CellAt(column, row) + ": GID " + std::to_string(gid) + " is in no tileset");
    }
    --found;
    std::unique_ptr<LoadedTileset>& tileset = loaded[found->first];
    if (!tileset) tileset = std::make_unique<LoadedTileset>(LoadTileset(map_file, *found->second, read));
    const std::uint32_t local = gid - found->first;
    if (local >= static_cast<std::uint32_t>(tileset->tile_count)) {
      runtime::FailAbout(map_file, layer_name + CellAt(column, row) + ": GID " + std::to_string(gid) +
                         " is past every tileset (the tileset from GID " + std::to_string(found->first) + " holds " +
                         std::to_string(tileset->tile_count) + " tiles)");
    }
    const std::size_t left = static_cast<std::size_t>(tileset->tileset.margin) +
                             local % static_cast<std::uint32_t>(tileset->columns) *
                                 static_cast<std::size_t>(kTileSide + tileset->tileset.spacing);
    const std::size_t top = static_cast<std::size_t>(tileset->tileset.margin) +
                            local / static_cast<std::uint32_t>(tileset->columns) *
                                static_cast<std::size_t>(kTileSide + tileset->tileset.spacing);
    for (std::size_t y = 0; y < core::kCellSide; ++y) {
      const std::size_t from_y = (raw & kFlipDown) != 0 ? core::kCellSide - 1 - y : y;
      for (std::size_t x = 0; x < core::kCellSide; ++x) {
        const std::size_t from_x = (raw & kFlipAcross) != 0 ? core::kCellSide - 1 - x : x;
        const std::size_t to = (static_cast<std::size_t>(row) * core::kCellSide + y) * picture.width +
                               static_cast<std::size_t>(column) * core::kCellSide + x;
        picture.colours[to] = tileset->image.colours[(top + from_y) * tileset->image.width + left + from_x];
      }
    }
  }
  return picture;
}

}  // namespace plenthor::app
