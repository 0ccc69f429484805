// A map of the Tiled editor (.tmx XML or .tmj JSON) drawn into a level picture, cell by cell from
// its tilesets' images, with Tiled's flips applied.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/level_picture.hpp"

namespace plenthor::app {

// Reads a whole file the map refers to (the map itself, a tileset, an image); raises RuntimeError.
using MapFileReader = std::function<std::vector<std::uint8_t>(const std::string& name)>;

// The first tile layer, or the one named `layer` when it is not empty. Every failure is a
// RuntimeError that names the file it concerns and, for a fault in XML or JSON text, its byte.
core::LevelPicture ReadTiledMap(const std::string& map_file, const std::string& layer, const MapFileReader& read);

// Whether `name` ends in .tmx or .tmj (any case).
bool IsTiledMapName(const std::string& name);

}  // namespace plenthor::app
