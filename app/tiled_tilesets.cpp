// Tilesets read when first used: an external one from beside the map, its image from beside the
// file that names it; tiles counted from the image the way Tiled counts them.
#include "app/tiled_tilesets.hpp"

#include "runtime/path_syntax.hpp"

namespace plenthor::app {
namespace {

// How many tiles of `tile` pixels fit along `size` pixels of image: Tiled takes the margin off
// once (the far edge may end without one) and puts the spacing between tiles.
std::uint32_t TilesAlong(std::size_t size, int tile, int margin, int spacing) {
  const std::int64_t room = static_cast<std::int64_t>(size) - margin + spacing;
  return room <= 0 ? 0 : static_cast<std::uint32_t>(room / (std::int64_t{tile} + spacing));
}

}  // namespace

TilesetShelf::TilesetShelf(const std::string& map_file, const TiledMap& map, const MapFileReader& read)
    : map_file_(map_file), cell_width_(map.tile_width), cell_height_(map.tile_height), read_(read) {
  for (const TiledTileset& tileset : map.tilesets) by_first_gid_[tileset.first_gid] = &tileset;
}

TileInSet TilesetShelf::Find(std::uint32_t gid, const std::string& place) {
  auto found = by_first_gid_.upper_bound(gid);
  if (found == by_first_gid_.begin()) {
    runtime::FailAbout(map_file_, place + ": GID " + std::to_string(gid) + " is in no tileset");
  }
  --found;
  std::unique_ptr<TilesetImage>& image = loaded_[found->first];
  if (!image) image = Load(*found->second);
  const std::uint32_t local = gid - found->first;
  if (local >= image->tile_count) {
    runtime::FailAbout(map_file_, place + ": GID " + std::to_string(gid) + " is past every tileset (the tileset from GID " +
                                      std::to_string(found->first) + " holds " + std::to_string(image->tile_count) +
                                      " tiles)");
  }
  return {image.get(), local};
}

std::unique_ptr<TilesetImage> TilesetShelf::Load(const TiledTileset& from_map) {
  TiledTileset tileset = from_map;
  if (!tileset.source.empty()) {
    const std::string file = runtime::Beside(map_file_, tileset.source);
    const std::string text = ReadMapText(file, read_);
    tileset.defined_in = file;
    ParseOrFail(file, [&] {
      if (runtime::EndsInAnyCase(file, ".tsj") || runtime::EndsInAnyCase(file, ".json")) {
        ParseTsj(text, tileset);
      } else {
        ParseTsx(text, tileset);
      }
      return 0;
    });
  }
  const std::string& file = tileset.defined_in;
  if (tileset.image.empty()) {
    runtime::FailAbout(file, "the tileset starting at GID " + std::to_string(tileset.first_gid) + " has no single image");
  }
  if (tileset.tile_width != cell_width_ || tileset.tile_height != cell_height_) {
    runtime::FailAbout(file, "the tileset's tiles are " + std::to_string(tileset.tile_width) + " x " +
                                 std::to_string(tileset.tile_height) + " pixels, the map's cells " +
                                 std::to_string(cell_width_) + " x " + std::to_string(cell_height_) +
                                 "; they must be the same");
  }
  auto image = std::make_unique<TilesetImage>();
  image->image_file = runtime::Beside(file, tileset.image);
  const std::vector<std::uint8_t> bytes = runtime::AboutFile(image->image_file, [&] { return read_(image->image_file); });
  image->pixels = runtime::AboutFile(image->image_file, [&] { return DecodePngRgba(bytes); });
  image->transparent_colour = tileset.transparent_colour;
  image->margin = static_cast<std::size_t>(tileset.margin);
  image->step_x = static_cast<std::size_t>(tileset.tile_width) + static_cast<std::size_t>(tileset.spacing);
  image->step_y = static_cast<std::size_t>(tileset.tile_height) + static_cast<std::size_t>(tileset.spacing);
  image->columns = TilesAlong(image->pixels.width, tileset.tile_width, tileset.margin, tileset.spacing);
  image->tile_count = image->columns * TilesAlong(image->pixels.height, tileset.tile_height, tileset.margin, tileset.spacing);
  return image;
}

}  // namespace plenthor::app
