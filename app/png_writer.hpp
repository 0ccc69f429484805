// Pictures to PNG files, through the stb_image_write library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/rgb_image.hpp"

namespace plenthor::app {

// The most rows a picture of `width` pixels may have: the encoder keeps the picture and its
// compressed form in buffers counted in an int that double as they grow.
std::size_t MostPngRows(std::size_t width);

// Whether a picture of that size can be encoded: it has pixels, and no more rows than MostPngRows.
bool FitsPng(std::size_t width, std::size_t height);

// The picture as the bytes of a PNG file, 8-bit RGB. A picture with no pixels cannot be a PNG and
// raises RuntimeError, as does an encoder that runs out of memory.
std::vector<std::uint8_t> EncodePng(const core::RgbImage& image);

// Replaces `file` with the picture once it is whole; the picture is encoded before the file is touched.
void WritePng(const std::string& file, const core::RgbImage& image);

}  // namespace plenthor::app
