// Hex digits out and back: upper case, no separators, no line ends.
#include "core/export_set_text.hpp"

#include "core/hex_digits.hpp"

namespace plenthor::core {

std::string TileText(std::span<const TilePixels> tiles) {
  std::string text;
  text.reserve(tiles.size() * kTilePixels);
  for (const TilePixels& tile : tiles) {
    for (const std::uint8_t pixel : tile) text += kUpperHexDigits[pixel & 0xF];
  }
  return text;
}

std::string MapText(std::span<const std::uint16_t> entries) {
  std::string text;
  text.reserve(entries.size() * 4);
  for (const std::uint16_t entry : entries) {
    for (int shift = 12; shift >= 0; shift -= 4) text += kUpperHexDigits[(entry >> shift) & 0xF];
  }
  return text;
}

}  // namespace plenthor::core
