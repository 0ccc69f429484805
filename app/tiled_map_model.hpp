// What import takes from a Tiled map, tileset or layer, whichever of Tiled's two formats held it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plenthor::app {

// The most cells a layer may hold: 32 across and 8192 down, a level 65536 pixels high.
inline constexpr std::size_t kMaxLayerCells = 32 * 8192;

// A fault found while a Tiled file is read; `byte` counts from 1 in the file's text, 0 when unknown.
struct TiledFault {
  std::string text;
  std::size_t byte = 0;
};

struct TiledTileset {
  std::uint32_t first_gid = 1;
  std::string source;      // an external tileset file, relative to the map; empty when embedded
  std::string defined_in;  // the file the tileset's attributes were read from
  std::string image;       // relative to `defined_in`; empty for a tileset without one image
  int tile_width = 0;
  int tile_height = 0;
  int margin = 0;
  int spacing = 0;
  int columns = 0;     // 0: taken from the image
  int tile_count = 0;  // 0: taken from the image
  bool transparent_colour = false;
};

struct TiledLayer {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> gids;  // row by row, flags in the top bits
};

struct TiledMap {
  std::string orientation;
  int width = 0;
  int height = 0;
  int tile_width = 0;
  int tile_height = 0;
  bool infinite = false;
  std::vector<TiledTileset> tilesets;
  std::vector<std::string> tile_layers;  // names, in the file's order
  std::optional<TiledLayer> layer;       // the one asked for, its data decoded
};

// Each throws TiledFault. `layer` empty: the first tile layer.
TiledMap ParseTmx(std::string_view text, const std::string& file, const std::string& layer);
TiledMap ParseTmj(std::string_view text, const std::string& file, const std::string& layer);
// An external tileset's attributes into `tileset` (which keeps its first GID and source).
void ParseTsx(std::string_view text, TiledTileset& tileset);
void ParseTsj(std::string_view text, TiledTileset& tileset);

// A layer's data as Tiled stores it: "csv" or "base64" with "", "zlib", "gzip" or "zstd"
// compression; `count` GIDs expected. `data_byte` is where the text stands in its file (from 1),
// for the faults' bytes.
std::vector<std::uint32_t> DecodeLayerData(std::string_view text, const std::string& encoding,
                                           const std::string& compression, std::size_t count, std::size_t data_byte,
                                           const std::string& layer_name);

}  // namespace plenthor::app
