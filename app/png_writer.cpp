// PNG bytes gathered in memory, then written whole or not at all.
#include "app/png_writer.hpp"

#include <stb_image_write.h>

#include <string>

#include "runtime/replacing_output.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::app {
namespace {

void Append(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* first = static_cast<const std::uint8_t*>(data);
  bytes->insert(bytes->end(), first, first + size);
}

// The filtered picture (a filter byte before each row) is compressed into a buffer that grows to
// twice what it holds, and may hold 9 bits per byte before it falls back to storing: at 512 MiB of
// filtered picture that buffer stays below the 2 GiB an int counts.
constexpr std::size_t kMostFilteredBytes = std::size_t{1} << 29;

}  // namespace

std::size_t MostPngRows(std::size_t width) {
  return width == 0 ? 0 : kMostFilteredBytes / (width * core::RgbImage::kChannels + 1);
}

bool FitsPng(std::size_t width, std::size_t height) {
  return width > 0 && width < kMostFilteredBytes / core::RgbImage::kChannels && height > 0 &&
         height <= MostPngRows(width);
}

std::vector<std::uint8_t> EncodePng(const core::RgbImage& image) {
  if (!FitsPng(image.width(), image.height())) {
    throw runtime::RuntimeError("A picture of " + std::to_string(image.width()) + " x " +
                                std::to_string(image.height()) + " pixels cannot be written as PNG");
  }
  const int width = static_cast<int>(image.width());
  const int stride = width * static_cast<int>(core::RgbImage::kChannels);
  std::vector<std::uint8_t> png;
  if (stbi_write_png_to_func(Append, &png, width, static_cast<int>(image.height()), core::RgbImage::kChannels,
                             image.bytes().data(), stride) == 0) {
    throw runtime::RuntimeError("Not enough memory to encode the picture as PNG");
  }
  return png;
}

void WritePng(const std::string& file, const core::RgbImage& image) {
  const std::vector<std::uint8_t> png = EncodePng(image);
  runtime::ReplacingOutput output(file);
  output.Write(png);
  output.Commit();
}

}  // namespace plenthor::app
