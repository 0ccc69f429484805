// A PNG file's pixels for import: colours, and for an indexed PNG the palette entry of each pixel.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/level_picture.hpp"

namespace plenthor::app {

// The two decoders raise the runtime's error, naming no file, for a PNG that cannot be read or has more
// pixels than a level or a tileset can use; the text says what is wrong.

// Decodes the whole file: `colours` always, and for an indexed PNG (colour type 3) also `indices`
// and `index_colours` with `indexed` set; `transparent` and `alpha` as the pixels' alpha gives them.
// Every field is defined for every pixel: one whose entry is past the palette is black and opaque.
// Nothing is checked against a level (size, colours, alpha): the caller knows which pixels count.
core::LevelPicture DecodePngPicture(std::span<const std::uint8_t> file_bytes);

// A PNG's pixels as they are, alpha included and nothing refused: red, green, blue and alpha, 4 bytes
// a pixel, row by row. For a tileset image, whose pixels count only where a map draws them.
struct RgbaPixels {
  std::size_t width = 0;
  std::size_t height = 0;
  std::vector<std::uint8_t> bytes;
};
RgbaPixels DecodePngRgba(std::span<const std::uint8_t> file_bytes);

}  // namespace plenthor::app
