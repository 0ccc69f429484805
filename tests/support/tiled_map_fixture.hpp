// Tiled maps described once and written in both of Tiled's formats, with tileset images made to order.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plenthor::testing {

inline constexpr std::uint32_t kAcross = 0x80000000;
inline constexpr std::uint32_t kDown = 0x40000000;
inline constexpr std::uint32_t kTurned = 0x20000000;

struct TilesetSpec {
  std::uint32_t first_gid = 1;
  std::string source;  // an external tileset; the rest is then that file's
  std::string image;
  int tile_width = 8;
  int tile_height = 8;
  int margin = 0;
  int spacing = 0;
  std::string transparent;  // "rrggbb"; empty: none
};

struct LayerSpec {
  std::string type = "tilelayer";  // or "group", "objectgroup", "imagelayer"
  std::string name;
  std::vector<std::uint32_t> gids;
  bool visible = true;
  double opacity = 1;
  double offset_x = 0;
  double offset_y = 0;
  std::vector<LayerSpec> layers;  // a group's
};

struct MapSpec {
  int width = 0;
  int height = 0;
  int tile_width = 8;
  int tile_height = 8;
  std::vector<TilesetSpec> tilesets;
  std::vector<LayerSpec> layers;
};

// A layer of `type` with nothing in it (an object or image layer), a tile layer, a group layer.
LayerSpec EmptyLayer(const std::string& type, const std::string& name, bool visible = true);
LayerSpec TileLayer(const std::string& name, std::vector<std::uint32_t> gids, bool visible = true);
LayerSpec GroupLayer(const std::string& name, std::vector<LayerSpec> layers, bool visible = true);

std::string AsTmx(const MapSpec& map);
std::string AsTmj(const MapSpec& map);
std::string AsTsx(const TilesetSpec& tileset);
std::string AsTsj(const TilesetSpec& tileset);

// An RGBA image of `pixel(x, y)`'s red, green, blue and alpha.
std::vector<std::uint8_t> RgbaPng(std::uint32_t width, std::uint32_t height,
                                  const std::function<std::array<std::uint8_t, 4>(std::size_t, std::size_t)>& pixel);

// An opaque image whose every pixel tells where it lies: red x, green y, blue `tag`.
std::vector<std::uint8_t> PlacesPng(std::uint32_t width, std::uint32_t height, std::uint8_t tag = 0);
std::array<std::uint8_t, 3> Place(std::size_t x, std::size_t y, std::uint8_t tag = 0);

}  // namespace plenthor::testing
