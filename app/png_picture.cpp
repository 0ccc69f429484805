// PNG decoding through stb_image. stb gives an indexed PNG only as colours, taken from a palette
// table it leaves unset past the file's entries; so an indexed PNG is decoded from a copy whose
// palette has all 256 entries, entry N as red N, and no transparency chunk: its red channel is each
// pixel's entry, and colour and alpha are looked up here in the file's own palette and tRNS.
#include "app/png_picture.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <zlib.h>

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

#include "runtime/runtime_error.hpp"

namespace plenthor::app {
namespace {

constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kChunkFrame = 12;  // length, type and CRC around a chunk's data
constexpr std::uint8_t kIndexedColourType = 3;
constexpr int kChannels = 4;
constexpr std::uint8_t kOpaque = 255;
constexpr std::size_t kIndexCount = 256;
// 256 x 65536 pixels: the tallest level, and more than any tileset needs. Checked in the header,
// before stb allocates the pixels.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 24;

std::uint32_t BigEndian(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
         static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

void AppendBigEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (const int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

struct Chunk {
  std::size_t start = 0;  // of its length field
  std::size_t data = 0;
  std::size_t length = 0;
  bool Is(std::span<const std::uint8_t> file, const char* type) const {
    return std::memcmp(file.data() + start + 4, type, 4) == 0;
  }
  std::size_t end() const { return data + length + 4; }
};

// The whole chunks before the image data, and where that data starts (the file's end when no
// IDAT chunk is found whole before it).
struct Layout {
  std::vector<Chunk> chunks;
  std::size_t image_data = 0;
  bool indexed = false;
  std::optional<Chunk> palette;
  std::optional<Chunk> transparency;
};

Layout LayoutOf(std::span<const std::uint8_t> file) {
  Layout layout;
  std::size_t at = sizeof(kSignature);
  while (file.size() - at >= kChunkFrame) {
    const Chunk chunk{at, at + 8, BigEndian(file.data() + at)};
    if (chunk.length > file.size() - at - kChunkFrame || chunk.Is(file, "IDAT")) break;
    if (chunk.Is(file, "IHDR") && chunk.length >= 10) layout.indexed = file[chunk.data + 9] == kIndexedColourType;
    if (chunk.Is(file, "PLTE")) layout.palette = chunk;
    if (chunk.Is(file, "tRNS")) layout.transparency = chunk;
    layout.chunks.push_back(chunk);
    at = chunk.end();
  }
  layout.image_data = at;
  return layout;
}

// The file with its palette replaced by 256 entries numbered in their red channel, without tRNS.
std::vector<std::uint8_t> Numbered(std::span<const std::uint8_t> file, const Layout& layout) {
  std::vector<std::uint8_t> numbered(file.begin(), file.begin() + sizeof(kSignature));
  for (const Chunk& chunk : layout.chunks) {
    if (chunk.Is(file, "tRNS")) continue;
    if (!chunk.Is(file, "PLTE")) {
      numbered.insert(numbered.end(), file.begin() + static_cast<std::ptrdiff_t>(chunk.start),
                      file.begin() + static_cast<std::ptrdiff_t>(chunk.end()));
      continue;
    }
    const std::size_t type_at = numbered.size() + 4;
    AppendBigEndian(numbered, 3 * kIndexCount);
    numbered.insert(numbered.end(), {'P', 'L', 'T', 'E'});
    for (std::size_t entry = 0; entry < kIndexCount; ++entry) {
      numbered.insert(numbered.end(), {static_cast<std::uint8_t>(entry), 0, 0});
    }
    const uLong crc = crc32(0, numbered.data() + type_at, static_cast<uInt>(4 + 3 * kIndexCount));
    AppendBigEndian(numbered, static_cast<std::uint32_t>(crc));
  }
  numbered.insert(numbered.end(), file.begin() + static_cast<std::ptrdiff_t>(layout.image_data), file.end());
  return numbered;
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
    throw runtime::RuntimeError("the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                                " pixels, more than a level or a tileset can use");
  }
}

// stb grows its buffer to an image data chunk's stated length before it reads the chunk, so a
// corrupt length would ask for up to 4 GiB; such a chunk is refused as stb refuses it once read.
void CheckImageDataLengths(std::span<const std::uint8_t> file) {
  std::size_t at = sizeof(kSignature);
  while (file.size() - at >= kChunkFrame) {
    const Chunk chunk{at, at + 8, BigEndian(file.data() + at)};
    if (chunk.length > file.size() - at - kChunkFrame) {
      if (chunk.Is(file, "IDAT")) throw runtime::RuntimeError("cannot read the PNG: outofdata");
      return;
    }
    if (chunk.Is(file, "IEND")) return;
    at = chunk.end();
  }
}

StbPixels Decode(std::span<const std::uint8_t> file) {
  if (file.size() > static_cast<std::size_t>(INT32_MAX)) throw runtime::RuntimeError("the PNG is too large");
  CheckSize(file);
  CheckImageDataLengths(file);
  StbPixels pixels;
  int channels_in_file = 0;
  pixels.bytes.reset(stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &pixels.width, &pixels.height,
                                           &channels_in_file, kChannels));
  if (!pixels.bytes) {
    throw runtime::RuntimeError(std::string("cannot read the PNG: ") + stbi_failure_reason());
  }
  return pixels;
}

// Keeps the alpha of each pixel as the picture's transparency mask, and whole only when some
// pixel is partly transparent.
void KeepAlpha(core::LevelPicture& picture, const std::vector<std::uint8_t>& alpha) {
  const bool none = std::all_of(alpha.begin(), alpha.end(), [](std::uint8_t value) { return value == kOpaque; });
  if (none) return;
  picture.transparent.resize(alpha.size());
  bool partly = false;
  for (std::size_t pixel = 0; pixel < alpha.size(); ++pixel) {
    picture.transparent[pixel] = alpha[pixel] == 0;
    partly = partly || (alpha[pixel] != 0 && alpha[pixel] != kOpaque);
  }
  if (partly) picture.alpha = alpha;
}

}  // namespace

core::LevelPicture DecodePngPicture(std::span<const std::uint8_t> file_bytes) {
  if (file_bytes.size() < sizeof(kSignature) || std::memcmp(file_bytes.data(), kSignature, sizeof(kSignature)) != 0) {
    throw runtime::RuntimeError("not a PNG file");
  }
  const Layout layout = LayoutOf(file_bytes);
  const bool indexed = layout.indexed && layout.palette;
  // The copy's palette replaces the file's, so the file's is judged here as stb would judge it.
  if (indexed && (layout.palette->length == 0 || layout.palette->length % 3 != 0 || layout.palette->length > 3 * kIndexCount)) {
    throw runtime::RuntimeError("cannot read the PNG: its palette chunk is " + std::to_string(layout.palette->length) +
                                " bytes, not 1 to 256 entries of 3");
  }
  const StbPixels pixels = Decode(indexed ? std::span<const std::uint8_t>(Numbered(file_bytes, layout)) : file_bytes);
  core::LevelPicture picture;
  picture.width = static_cast<std::size_t>(pixels.width);
  picture.height = static_cast<std::size_t>(pixels.height);
  const std::size_t count = picture.width * picture.height;
  picture.colours.resize(count);
  std::vector<std::uint8_t> alpha(count, kOpaque);
  if (!indexed) {
    for (std::size_t pixel = 0; pixel < count; ++pixel) {
      const stbi_uc* rgba = pixels.bytes.get() + pixel * kChannels;
      picture.colours[pixel] = {rgba[0], rgba[1], rgba[2]};
      alpha[pixel] = rgba[3];
    }
    KeepAlpha(picture, alpha);
    return picture;
  }
  picture.indexed = true;
  const std::uint8_t* entries = file_bytes.data() + layout.palette->data;
  for (std::size_t entry = 0; entry < layout.palette->length / 3; ++entry) {
    picture.index_colours.push_back({entries[3 * entry], entries[3 * entry + 1], entries[3 * entry + 2]});
  }
  const std::span<const std::uint8_t> entry_alpha =
      layout.transparency ? file_bytes.subspan(layout.transparency->data, layout.transparency->length)
                          : std::span<const std::uint8_t>();
  picture.indices.resize(count);
  for (std::size_t pixel = 0; pixel < count; ++pixel) {
    const std::uint8_t index = pixels.bytes.get()[pixel * kChannels];
    picture.indices[pixel] = index;
    // An entry past the file's palette has no colour: it stays black and opaque, and import names it.
    if (index < picture.index_colours.size()) picture.colours[pixel] = picture.index_colours[index];
    if (index < entry_alpha.size() && index < picture.index_colours.size()) alpha[pixel] = entry_alpha[index];
  }
  KeepAlpha(picture, alpha);
  return picture;
}

RgbaPixels DecodePngRgba(std::span<const std::uint8_t> file_bytes) {
  if (file_bytes.size() < sizeof(kSignature) || std::memcmp(file_bytes.data(), kSignature, sizeof(kSignature)) != 0) {
    throw runtime::RuntimeError("not a PNG file");
  }
  const StbPixels pixels = Decode(file_bytes);
  RgbaPixels rgba{static_cast<std::size_t>(pixels.width), static_cast<std::size_t>(pixels.height), {}};
  rgba.bytes.assign(pixels.bytes.get(), pixels.bytes.get() + rgba.width * rgba.height * kChannels);
  return rgba;
}

}  // namespace plenthor::app
