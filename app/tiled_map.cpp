// A Tiled map read, its shape checked and its drawn layers composed, so the import sees what the
// designer saw.
#include "app/tiled_map.hpp"

#include <algorithm>

#include "app/tiled_composition.hpp"
#include "app/tiled_files.hpp"
#include "app/tiled_tilesets.hpp"
#include "core/level_picture.hpp"
#include "runtime/path_syntax.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::app {
namespace {

constexpr std::int64_t kTileSide = static_cast<std::int64_t>(core::kTileSide);
constexpr std::int64_t kMaxWidth = static_cast<std::int64_t>(core::kMapPixelWidth);
// 8192 rows of tiles, the most a level's map may have.
constexpr std::int64_t kMaxHeight = static_cast<std::int64_t>(kMaxLayerCells / core::kMapWidth * core::kTileSide);

void CheckMapShape(const std::string& file, const TiledMap& map) {
  if (map.infinite) runtime::FailAbout(file, "an infinite map cannot be imported; give it a fixed size in Tiled's map properties");
  if (map.orientation != "orthogonal") {
    runtime::FailAbout(file, "a map of orientation '" + map.orientation + "' cannot be imported; only orthogonal maps can");
  }
  const std::string cells = std::to_string(map.tile_width) + " x " + std::to_string(map.tile_height) + " pixels";
  if (map.tile_width == 0 || map.tile_height == 0 || map.tile_width % kTileSide != 0 || map.tile_height % kTileSide != 0) {
    runtime::FailAbout(file, "the map's cells are " + cells + "; each side must be a multiple of 8 pixels, to be cut into "
                             "8 x 8 tiles");
  }
  const std::int64_t width = std::int64_t{map.width} * map.tile_width;
  const std::int64_t height = std::int64_t{map.height} * map.tile_height;
  const std::string shape = "the map is " + std::to_string(map.width) + " x " + std::to_string(map.height) +
                            " cells of " + cells + ", " + std::to_string(width) + " x " + std::to_string(height) +
                            " pixels";
  if (width == 0 || height == 0) runtime::FailAbout(file, shape + "; it has nothing to import");
  if (width > kMaxWidth) runtime::FailAbout(file, shape + "; a level is at most 256 pixels wide");
  if (height > kMaxHeight) runtime::FailAbout(file, shape + "; a level is at most " + std::to_string(kMaxHeight) + " pixels high");
}

std::string Listed(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "'" : ", '") + name + "'";
  return list;
}

void CheckLayers(const std::string& file, const TiledMap& map, const std::vector<std::string>& wanted) {
  if (map.tile_layers.empty()) runtime::FailAbout(file, "the map has no tile layer");
  for (const std::string& name : wanted) {
    if (std::find(map.tile_layers.begin(), map.tile_layers.end(), name) == map.tile_layers.end()) {
      runtime::FailAbout(file, "the map has no tile layer named '" + name + "' (its tile layers: " +
                                   Listed(map.tile_layers) + ")");
    }
  }
  if (map.drawn.empty()) {
    runtime::FailAbout(file, "every tile layer of the map is hidden (" + Listed(map.tile_layers) +
                                 "); show one in Tiled or name it with --layer");
  }
  for (const TiledLayer& layer : map.drawn) {
    if (layer.width != map.width || layer.height != map.height) {
      runtime::FailAbout(file, "layer '" + layer.name + "' is " + std::to_string(layer.width) + " x " +
                                   std::to_string(layer.height) + " cells, not the map's size");
    }
  }
}

}  // namespace

bool IsTiledMapName(const std::string& name) {
  return runtime::EndsInAnyCase(name, ".tmx") || runtime::EndsInAnyCase(name, ".tmj");
}

TiledMapPicture ReadTiledMap(const std::string& map_file, const std::vector<std::string>& layers,
                             const MapFileReader& read) {
  const std::string text = ReadMapText(map_file, read);
  const TiledMap map = ParseOrFail(map_file, [&] {
    return runtime::EndsInAnyCase(map_file, ".tmj") || runtime::EndsInAnyCase(map_file, ".json")
               ? ParseTmj(text, map_file, layers)
               : ParseTmx(text, map_file, layers);
  });
  CheckMapShape(map_file, map);
  CheckLayers(map_file, map, layers);
  TilesetShelf tilesets(map_file, map, read);
  return {ComposeLayers(map_file, map, tilesets), map.ignored_layers};
}

}  // namespace plenthor::app
