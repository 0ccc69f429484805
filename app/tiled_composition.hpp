// A map's drawn tile layers composed into one picture, as Tiled paints them over each other.
#pragma once

#include <string>

#include "app/tiled_map_model.hpp"
#include "app/tiled_tilesets.hpp"
#include "core/level_picture.hpp"

namespace plenthor::app {

// `map.drawn` (bottom first) over cells of `map.tile_width` x `map.tile_height` pixels: each pixel
// takes the topmost layer's opaque pixel; tileset alpha 0 and the colour key let the layers below
// show; where none is opaque the pixel is transparent. A partly transparent pixel that would show is
// refused, and so is a GID no tileset holds; both name the layer and the cell of `map_file`.
core::LevelPicture ComposeLayers(const std::string& map_file, const TiledMap& map, TilesetShelf& tilesets);

}  // namespace plenthor::app
