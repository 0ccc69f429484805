// A map's tilesets with their images, read when a cell first uses them, and where each tile's
// pixels lie in its image, counted as Tiled counts them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/png_picture.hpp"
#include "app/tiled_files.hpp"
#include "app/tiled_map_model.hpp"

namespace plenthor::app {

struct TilesetImage {
  std::string image_file;
  RgbaPixels pixels;
  std::optional<core::Rgb> transparent_colour;
  std::uint32_t tile_count = 0;
  std::uint32_t columns = 0;
  std::size_t margin = 0;
  std::size_t step_x = 0;  // a tile's width and the spacing after it
  std::size_t step_y = 0;

  // The red, green, blue and alpha of pixel (x, y) of tile `local`.
  const std::uint8_t* Pixel(std::uint32_t local, std::size_t x, std::size_t y) const {
    const std::size_t left = margin + local % columns * step_x;
    const std::size_t top = margin + local / columns * step_y;
    return pixels.bytes.data() + ((top + y) * pixels.width + left + x) * 4;
  }
};

struct TileInSet {
  const TilesetImage* image = nullptr;
  std::uint32_t local = 0;  // the tile's number in its tileset
};

class TilesetShelf {
 public:
  // The tilesets of `map`, whose cells are `map.tile_width` x `map.tile_height` pixels.
  TilesetShelf(const std::string& map_file, const TiledMap& map, const MapFileReader& read);

  // The tile `gid` names; refuses a GID that no tileset holds, the message led by `place`.
  TileInSet Find(std::uint32_t gid, const std::string& place);

 private:
  std::unique_ptr<TilesetImage> Load(const TiledTileset& tileset);

  std::string map_file_;
  int cell_width_;
  int cell_height_;
  const MapFileReader& read_;
  std::map<std::uint32_t, const TiledTileset*> by_first_gid_;
  std::map<std::uint32_t, std::unique_ptr<TilesetImage>> loaded_;
};

}  // namespace plenthor::app
