// PNG fixtures through zlib: every row filtered with filter 0, so the file is exactly the samples.
#include "tests/support/png_fixture.hpp"

#include <zlib.h>

#include <stdexcept>

namespace plenthor::testing {
namespace {

// Builds a PNG in memory: the samples are laid out in rows, compressed as one zlib stream, and
// wrapped in chunks behind the signature. PutChunk frames each chunk and uses PutBigEndian for its
// length and checksum, as PNG numbers put the high byte first. Chunk order matters: the header
// comes first, the palette before the pixel data, and the end marker last.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so those two are joined before
  // crc32 runs.
  std::vector<std::uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  out.insert(out.end(), typed.begin(), typed.end());
  PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

std::size_t SamplesPerPixel(std::uint8_t colour_type) {
  switch (colour_type) {
    case 0: return 1;
    case 2: return 3;
    case 3: return 1;
    case 6: return 4;
    default: throw std::invalid_argument("unsupported colour type");
  }
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const PngFixture& picture) {
  // One byte a sample: a 2 by 2 RGB picture has 6 bytes a row and 14 bytes in raw, with the two
  // filter bytes.
  const std::size_t row_bytes = picture.width * SamplesPerPixel(picture.colour_type);
  std::vector<std::uint8_t> raw;
  for (std::size_t y = 0; y < picture.height; ++y) {
    raw.push_back(0);
    // samples must hold at least height * row_bytes bytes; the size is not checked here.
    raw.insert(raw.end(), picture.samples.begin() + static_cast<std::ptrdiff_t>(y * row_bytes),
               picture.samples.begin() + static_cast<std::ptrdiff_t>((y + 1) * row_bytes));
  }
  // Goes in as the room available and comes out as the bytes used, hence the resize after
  // compress.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packed_size);
  if (compress(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size())) != Z_OK) {
    throw std::runtime_error("zlib failed");
  }
  packed.resize(packed_size);

  std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutBigEndian(header, picture.width);
  PutBigEndian(header, picture.height);
  header.insert(header.end(), {8, picture.colour_type, 0, 0, 0});
  PutChunk(file, "IHDR", header);
  if (picture.colour_type == 3) PutChunk(file, "PLTE", picture.palette);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", {});
  return file;
}

}  // namespace plenthor::testing
