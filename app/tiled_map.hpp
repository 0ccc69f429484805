// A map of the Tiled editor (.tmx XML or .tmj JSON) drawn into a level picture as Tiled draws it:
// its shown tile layers composed in drawing order, cell by cell from the tilesets' images, with
// Tiled's flips and rotations applied.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/level_picture.hpp"

namespace plenthor::app {

// Reads a whole file the map refers to (the map itself, a tileset, an image); raises RuntimeError.
using MapFileReader = std::function<std::vector<std::uint8_t>(const std::string& name)>;

struct TiledMapPicture {
  // The map's own size in pixels: cells of any multiple of 8 pixels, at most 256 pixels across.
  // Where no layer draws an opaque pixel, the pixel is transparent (and black).
  core::LevelPicture picture;
  std::size_t ignored_layers = 0;  // object and image layers, which a level cannot hold
};

// Every shown tile layer, or with `layers` not empty the tile layers of those names (shown or
// hidden). Every failure is a RuntimeError that names the file it concerns and, for a fault in XML
// or JSON text, its byte.
TiledMapPicture ReadTiledMap(const std::string& map_file, const std::vector<std::string>& layers,
                             const MapFileReader& read);

// Whether `name` ends in .tmx or .tmj (any case).
bool IsTiledMapName(const std::string& name);

}  // namespace plenthor::app
