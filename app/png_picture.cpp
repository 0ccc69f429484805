// PNG decoding through stb_image. stb gives an indexed PNG only as colours, and two entries may
// share a colour; so a copy of the file whose palette entries are all different colours (entry N
// as red N) is decoded as well, and its red channel is each pixel's entry.
#include "app/png_picture.hpp"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// stb's functions are kept to this file, so they cannot meet another copy linked into a program.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
// A level 256 pixels wide runs 65536 high at most; a larger picture is refused before it is unpacked.
#define STBI_MAX_DIMENSIONS (1 << 16)
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace plenthor::app {
namespace {

constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kChunkFrame = 12;  // length, type and CRC around a chunk's data
constexpr std::uint8_t kIndexedColourType = 3;
constexpr int kChannels = 4;
constexpr std::uint8_t kOpaque = 255;
// 256 x 65536 pixels: the tallest level, and more than any tileset needs. Checked in the header,
// before stb allocates the pixels.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 24;

std::uint32_t BigEndian(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
         static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

struct PaletteChunk {
  std::size_t data_offset = 0;
  std::size_t entries = 0;
};

// The palette chunk of an indexed PNG, when the chunks up to it are whole; stb judges the rest.
std::optional<PaletteChunk> FindPalette(std::span<const std::uint8_t> file) {
  std::size_t at = sizeof(kSignature);
  bool indexed = false;
  while (file.size() - at >= kChunkFrame) {
    const std::uint32_t length = BigEndian(file.data() + at);
    if (length > file.size() - at - kChunkFrame) return std::nullopt;
    const std::uint8_t* type = file.data() + at + 4;
    const std::size_t data = at + 8;
    if (std::memcmp(type, "IHDR", 4) == 0 && length >= 10) indexed = file[data + 9] == kIndexedColourType;
    if (std::memcmp(type, "PLTE", 4) == 0) {
      if (!indexed) return std::nullopt;
      return PaletteChunk{data, length / 3};
    }
    if (std::memcmp(type, "IDAT", 4) == 0) return std::nullopt;
    at = data + length + 4;
  }
  return std::nullopt;
}

struct StbPixels {
  int width = 0;
  int height = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> bytes{nullptr, stbi_image_free};
};

void CheckSize(std::span<const std::uint8_t> file) {
  constexpr std::size_t kHeaderEnd = sizeof(kSignature) + 8 + 8;  // IHDR's length, type, width, height
  if (file.size() < kHeaderEnd || std::memcmp(file.data() + sizeof(kSignature) + 4, "IHDR", 4) != 0) return;
  const std::uint64_t width = BigEndian(file.data() + sizeof(kSignature) + 8);
  const std::uint64_t height = BigEndian(file.data() + sizeof(kSignature) + 12);
  if (width * height > kMaxPixels) {
    throw PictureError("the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels, more than a level or a tileset can use");
  }
}

StbPixels Decode(std::span<const std::uint8_t> file) {
  if (file.size() > static_cast<std::size_t>(INT32_MAX)) throw PictureError("the PNG is too large");
  CheckSize(file);
  StbPixels pixels;
  int channels_in_file = 0;
  pixels.bytes.reset(stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &pixels.width, &pixels.height,
                                           &channels_in_file, kChannels));
  if (!pixels.bytes) {
    throw PictureError(std::string("cannot read the PNG: ") + stbi_failure_reason());
  }
  return pixels;
}

}  // namespace

core::LevelPicture DecodePngPicture(std::span<const std::uint8_t> file_bytes) {
  if (file_bytes.size() < sizeof(kSignature) || std::memcmp(file_bytes.data(), kSignature, sizeof(kSignature)) != 0) {
    throw PictureError("not a PNG file");
  }
  const StbPixels pixels = Decode(file_bytes);
  core::LevelPicture picture;
  picture.width = static_cast<std::size_t>(pixels.width);
  picture.height = static_cast<std::size_t>(pixels.height);
  const std::size_t count = picture.width * picture.height;
  picture.colours.resize(count);
  for (std::size_t pixel = 0; pixel < count; ++pixel) {
    const stbi_uc* rgba = pixels.bytes.get() + pixel * kChannels;
    if (rgba[3] != kOpaque) {
      throw PictureError("pixel (" + std::to_string(pixel % picture.width) + ", " +
                         std::to_string(pixel / picture.width) + ") is not opaque (alpha " +
                         std::to_string(rgba[3]) + ")");
    }
    picture.colours[pixel] = {rgba[0], rgba[1], rgba[2]};
  }

  const std::optional<PaletteChunk> palette = FindPalette(file_bytes);
  if (!palette) return picture;
  picture.indexed = true;
  std::vector<std::uint8_t> numbered(file_bytes.begin(), file_bytes.end());
  for (std::size_t entry = 0; entry < palette->entries; ++entry) {
    const std::uint8_t* colour = file_bytes.data() + palette->data_offset + 3 * entry;
    picture.index_colours.push_back({colour[0], colour[1], colour[2]});
    std::uint8_t* renamed = numbered.data() + palette->data_offset + 3 * entry;
    renamed[0] = static_cast<std::uint8_t>(entry);
    renamed[1] = 0;
    renamed[2] = 0;
  }
  const StbPixels entries = Decode(numbered);
  picture.indices.resize(count);
  for (std::size_t pixel = 0; pixel < count; ++pixel) picture.indices[pixel] = entries.bytes.get()[pixel * kChannels];
  return picture;
}

RgbaPixels DecodePngRgba(std::span<const std::uint8_t> file_bytes) {
  if (file_bytes.size() < sizeof(kSignature) || std::memcmp(file_bytes.data(), kSignature, sizeof(kSignature)) != 0) {
    throw PictureError("not a PNG file");
  }
  const StbPixels pixels = Decode(file_bytes);
  RgbaPixels rgba{static_cast<std::size_t>(pixels.width), static_cast<std::size_t>(pixels.height), {}};
  rgba.bytes.assign(pixels.bytes.get(), pixels.bytes.get() + rgba.width * rgba.height * kChannels);
  return rgba;
}

}  // namespace plenthor::app
