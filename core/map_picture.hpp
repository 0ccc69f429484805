// Drawing a tile map as the console shows it: each 16-bit entry picks an 8 x 8 tile, its flips and its palette.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/console_format.hpp"
#include "core/console_palette.hpp"
#include "core/rgb_image.hpp"

namespace plenthor::core {

// Tiles in `tile_bytes` bytes of planar rows; a last tile cut short counts, its missing rows 0.
constexpr std::size_t TileCount(std::size_t tile_bytes) { return (tile_bytes + kTileBytes - 1) / kTileBytes; }

struct MapPicture {
  std::span<const std::uint8_t> tiles;     // planar rows, 32 bytes per tile
  std::span<const std::uint16_t> entries;  // 32 per map row; a last partial row is not drawn
  Palettes palettes{};
};

// 8 x 8 pixels per entry, 256 pixels wide. An entry that names a tile past the last one is drawn
// as a magenta and black check, so that it stands out from the art.
RgbImage RenderMap(const MapPicture& picture);

// The first entry that names a tile past the last of `tile_count`, if one does.
std::optional<std::size_t> FirstEntryPastTiles(std::span<const std::uint16_t> entries, std::size_t tile_count);

}  // namespace plenthor::core
