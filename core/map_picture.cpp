// Pixel by pixel: the flips choose which pixel of the tile a screen pixel shows, the palette bit its colours.
#include "core/map_picture.hpp"

#include "core/map_groups.hpp"

namespace plenthor::core {
namespace {

constexpr Rgb kMissingTileColour = {255, 0, 255};
constexpr Rgb kMissingTileShade = {0, 0, 0};
constexpr std::size_t kCheckSide = 2;

// The 4-bit value of pixel (x, y) of `tile`: bit k from byte k of its planar row, the first pixel in bit 7.
int PixelValue(std::span<const std::uint8_t> tiles, std::size_t tile, std::size_t x, std::size_t y) {
  const std::size_t row = tile * kTileBytes + y * kBytesPerPlanarRow;
  int value = 0;
  for (std::size_t plane = 0; plane < kBytesPerPlanarRow; ++plane) {
    const std::uint8_t byte = row + plane < tiles.size() ? tiles[row + plane] : 0;
    value |= ((byte >> MirrorIndex(x)) & 1) << plane;
  }
  return value;
}

void DrawTile(const MapPicture& picture, std::uint16_t entry, std::size_t left, std::size_t top, RgbImage& image) {
  const MapEntryFields fields = ReadMapEntry(entry);
  const bool missing = fields.tile >= TileCount(picture.tiles.size());
  const std::size_t palette = fields.second_palette ? kPaletteColours : 0;
  for (std::size_t y = 0; y < kTileSide; ++y) {
    for (std::size_t x = 0; x < kTileSide; ++x) {
      Rgb colour;
      if (missing) {
        colour = (x / kCheckSide + y / kCheckSide) % 2 == 0 ? kMissingTileColour : kMissingTileShade;
      } else {
        const std::size_t tile_x = fields.horizontal_flip ? MirrorIndex(x) : x;
        const std::size_t tile_y = fields.vertical_flip ? MirrorIndex(y) : y;
        colour = picture.palettes[palette + static_cast<std::size_t>(PixelValue(picture.tiles, fields.tile, tile_x, tile_y))];
      }
      image.Set(left + x, top + y, colour);
    }
  }
}

}  // namespace

RgbImage RenderMap(const MapPicture& picture) {
  const std::size_t rows = picture.entries.size() / kMapWidth;
  RgbImage image(kMapWidth * kTileSide, rows * kTileSide);
  for (std::size_t row = 0; row < rows; ++row) {
    for (std::size_t column = 0; column < kMapWidth; ++column) {
      DrawTile(picture, picture.entries[row * kMapWidth + column], column * kTileSide, row * kTileSide, image);
    }
  }
  return image;
}

std::optional<std::size_t> FirstEntryPastTiles(std::span<const std::uint16_t> entries, std::size_t tile_count) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (ReadMapEntry(entries[i]).tile >= tile_count) return i;
  }
  return std::nullopt;
}

}  // namespace plenthor::core
