// A level as drawn art, before it is cut into tiles: whole 8 x 8 tiles, at most 256 pixels across;
// the import pads it to 256 pixels and whole rows of 4 x 4 tile groups.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/console_format.hpp"
#include "core/rgb_image.hpp"

namespace plenthor::core {

struct LevelPicture {
  std::size_t width = 0;
  std::size_t height = 0;
  // Row by row. Of an indexed picture only `indices` counts, with the colours in `index_colours`.
  std::vector<Rgb> colours;
  bool indexed = false;
  std::vector<std::uint8_t> indices;
  std::vector<Rgb> index_colours;
  // The picture's 8 x 8 cells (row by row, width / 8 of them a row) that hold no tile at all: they
  // take the background, as transparent pixels do. Empty when none are.
  std::vector<bool> blank_cells;
  // Pixels (row by row) that are fully transparent: they take index 0 of their tile's palette, the
  // background. Empty when none are.
  std::vector<bool> transparent;
  // Each pixel's alpha (row by row), kept only when some pixel is partly transparent (1-254), which
  // no tile can show: a level that uses such a pixel is refused. Empty when none is.
  std::vector<std::uint8_t> alpha;
};

}  // namespace plenthor::core
