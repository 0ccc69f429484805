// A PNG file's pixels for import: colours, and for an indexed PNG the palette entry of each pixel.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>

#include "core/level_picture.hpp"

namespace plenthor::app {

// A PNG that cannot be read or has pixels a level cannot hold; the text says where.
class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes the whole file: `colours` always, and for an indexed PNG (colour type 3) also `indices`
// and `index_colours` with `indexed` set; `transparent` and `alpha` as the pixels' alpha gives them.
// Every field is defined for every pixel: one whose entry is past the palette is black and opaque.
// Nothing is checked against a level (size, colours, alpha): the caller knows which pixels count.
core::LevelPicture DecodePngPicture(std::span<const std::uint8_t> file_bytes);

}  // namespace plenthor::app
