// stb_image decodes from memory; the file is read by the tests' own helper.
#include "tests/support/png_reader.hpp"

#include <stb_image.h>

#include <memory>
#include <stdexcept>

#include "tests/support/temp_folder.hpp"

namespace plenthor::testing {

// Decodes a whole PNG file held in memory into tightly packed RGB. Asking stb_image for 3 channels
// makes grey, indexed and RGBA files come out alike, so the file's own channel count is not used.
// The decoded buffer is freed on every way out.
RgbPicture ReadPng(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  int width = 0;
  int height = 0;
  int channels = 0;
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 3),
      stbi_image_free);
  if (!pixels) throw std::runtime_error("not a readable PNG: " + path);
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
  return {static_cast<std::size_t>(width), static_cast<std::size_t>(height),
          std::vector<std::uint8_t>(pixels.get(), pixels.get() + size)};
}

}  // namespace plenthor::testing
