// What import takes from a Tiled map, tileset or layer, whichever of Tiled's two formats held it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/rgb_image.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::app {

// The most cells a layer may hold: 32 across and 8192 down, a level 65536 pixels high.
inline constexpr std::size_t kMaxLayerCells = 32 * 8192;
// Group layers inside group layers: deeper maps are refused rather than followed down the stack.
inline constexpr int kMaxGroupDepth = 100;

// A fault found while a Tiled file is read, raised as the runtime's error at `byte`, counted from 1
// in the file's text (0 when unknown); ParseOrFail names the file.
[[noreturn]] inline void FailInTiledText(const std::string& text, std::size_t byte = 0) {
  runtime::RuntimeError error(text);
  error.SetByteIfUnknown(byte);
  throw error;
}

struct TiledTileset {
  std::uint32_t first_gid = 1;
  std::string source;      // an external tileset file, relative to the map; empty when embedded
  std::string defined_in;  // the file the tileset's attributes were read from
  std::string image;       // relative to `defined_in`; empty for a tileset without one image
  int tile_width = 0;
  int tile_height = 0;
  int margin = 0;
  int spacing = 0;
  std::optional<core::Rgb> transparent_colour;  // the image's colour key
};

struct TiledLayer {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> gids;  // row by row, flags in the top bits
};

// How a layer of any kind is drawn, as far as import cares.
struct LayerLook {
  std::string name;
  bool group = false;
  bool visible = true;
  double opacity = 1;
  double offset_x = 0;
  double offset_y = 0;
  std::size_t byte = 0;  // where the layer starts in its file, from 1; 0 when unknown
};

// The group layers around a layer, outermost first, while a reader walks down the layer tree.
struct LayerPath {
  std::vector<LayerLook> groups;
  bool visible = true;  // every group around is shown
};

// Which tile layers are drawn: the named ones (shown or hidden), or with no names every shown one.
// A drawn layer that is shifted or see-through, or lies in a group that is, is refused by name.
bool IsDrawn(const LayerLook& layer, const LayerPath& path, const std::vector<std::string>& wanted);
// The path inside `group`; refuses a group deeper than kMaxGroupDepth.
LayerPath Inside(const LayerPath& path, const LayerLook& group);

struct TiledMap {
  std::string orientation;
  int width = 0;
  int height = 0;
  int tile_width = 0;
  int tile_height = 0;
  bool infinite = false;
  std::vector<TiledTileset> tilesets;
  std::vector<std::string> tile_layers;  // every tile layer's name, in drawing order
  std::vector<TiledLayer> drawn;         // the layers to draw, bottom first, their data decoded
  std::size_t ignored_layers = 0;        // object and image layers
};

// Each raises its faults by FailInTiledText. `wanted` empty: every shown tile layer.
TiledMap ParseTmx(std::string_view text, const std::string& file, const std::vector<std::string>& wanted);
TiledMap ParseTmj(std::string_view text, const std::string& file, const std::vector<std::string>& wanted);
// An external tileset's attributes into `tileset` (which keeps its first GID and source).
void ParseTsx(std::string_view text, TiledTileset& tileset);
void ParseTsj(std::string_view text, TiledTileset& tileset);
// A colour key as Tiled writes it: "rrggbb", with or without a leading '#'.
core::Rgb ParseColourKey(std::string_view text);

// A layer's data as Tiled stores it: "csv" or "base64" with "", "zlib", "gzip" or "zstd"
// compression; `count` GIDs expected. `data_byte` is where the text stands in its file (from 1),
// for the faults' bytes.
std::vector<std::uint32_t> DecodeLayerData(std::string_view text, const std::string& encoding,
                                           const std::string& compression, std::size_t count, std::size_t data_byte,
                                           const std::string& layer_name);

}  // namespace plenthor::app
