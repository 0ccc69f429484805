// Small PNG files made in a test, in any colour type import meets: RGB, RGBA, grey and indexed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plenthor::testing {

struct PngFixture {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint8_t colour_type = 2;  // 0 grey, 2 RGB, 3 indexed, 6 RGBA; 8 bits a sample
  std::vector<std::uint8_t> samples;  // row by row, the colour type's samples a pixel
  std::vector<std::uint8_t> palette;  // indexed: 3 bytes an entry
};

// The whole file: signature, IHDR, PLTE when indexed, one IDAT, IEND.
std::vector<std::uint8_t> EncodePng(const PngFixture& picture);

}  // namespace plenthor::testing
