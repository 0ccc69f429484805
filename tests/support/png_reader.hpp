// Reads a PNG file back into RGB pixels, through stb_image, to compare what was written pixel by pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plenthor::testing {

struct RgbPicture {
  std::size_t width = 0;
  std::size_t height = 0;
  std::vector<std::uint8_t> rgb;  // 3 bytes per pixel, row by row

  friend bool operator==(const RgbPicture&, const RgbPicture&) = default;
};

// Throws std::runtime_error when the file is no PNG stb_image can read.
RgbPicture ReadPng(const std::string& path);

}  // namespace plenthor::testing
