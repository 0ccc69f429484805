// Hex digits out and back: upper case, no separators, no line ends.
#include "core/export_set_text.hpp"

#include "core/hex_digits.hpp"
#include "core/text_error.hpp"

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

std::vector<TilePixels> ReadTileText(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (HexDigitValue(static_cast<std::uint8_t>(text[at])) < 0) throw TextError("not a hex digit", at);
  }
  if (text.size() % kTilePixels != 0) {
    throw TextError(std::to_string(text.size()) + " digits are no whole number of tiles of 64", text.size());
  }
  std::vector<TilePixels> tiles(text.size() / kTilePixels);
  for (std::size_t at = 0; at < text.size(); ++at) {
    tiles[at / kTilePixels][at % kTilePixels] = static_cast<std::uint8_t>(HexDigitValue(static_cast<std::uint8_t>(text[at])));
  }
  return tiles;
}

}  // namespace plenthor::core
