// PNG bytes gathered in memory, then written through the runtime's checked output file.
#include "app/png_writer.hpp"

#include <stb_image_write.h>

#include <climits>

#include "runtime/output_file.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::app {
namespace {

void Append(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* first = static_cast<const std::uint8_t*>(data);
  bytes->insert(bytes->end(), first, first + size);
}

}  // namespace

bool FitsPng(std::size_t width, std::size_t height) {
  constexpr std::size_t kMostBytes = INT_MAX;
  return width > 0 && height > 0 && height <= kMostBytes / core::RgbImage::kChannels / width;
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
  runtime::OutputFile output = runtime::CreateReplacing(file);
  output.Write(png);
  output.Close();
}

}  // namespace plenthor::app
