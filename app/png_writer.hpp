// Pictures to PNG files, through the stb_image_write library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/rgb_image.hpp"

namespace plenthor::app {

// Whether a picture of that size can be encoded: it has pixels, and the encoder counts its bytes in an int.
bool FitsPng(std::size_t width, std::size_t height);

// The picture as the bytes of a PNG file, 8-bit RGB. A picture with no pixels cannot be a PNG and
// raises RuntimeError, as does an encoder that runs out of memory.
std::vector<std::uint8_t> EncodePng(const core::RgbImage& image);

// Replaces `file` with the picture; the picture is encoded before the file is touched.
void WritePng(const std::string& file, const core::RgbImage& image);

}  // namespace plenthor::app
