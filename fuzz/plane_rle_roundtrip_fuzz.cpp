// Any bytes and any plane count 1 to 8 survive compress then decode, and the stream is exactly its blocks.
#include <cstdint>
#include <span>

#include "core/plane_rle.hpp"
#include "core/plane_rle_decoder.hpp"
#include "fuzz/fuzz_check.hpp"

namespace {

// The length the blocks of the stream declare, plus one terminator per plane.
std::size_t DeclaredLength(std::span<const std::uint8_t> stream, std::size_t planes) {
  std::size_t offset = 0;
  for (std::size_t plane = 0; plane < planes; ++plane) {
    while (true) {
      FUZZ_CHECK(offset < stream.size());
      const std::uint8_t count = stream[offset];
      FUZZ_CHECK(count != 0x80);
      if (count == 0) {
        ++offset;
        break;
      }
      FUZZ_CHECK(count > 0x80 || count >= 2);
      offset += count > 0x80 ? 1 + (count - 0x80) : 2;
    }
  }
  return offset;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t planes = 1 + data[0] % 8;
  const std::span<const std::uint8_t> input(data + 1, size - 1);
  const std::vector<std::uint8_t> stream = plenthor::core::CompressPlanes(input, planes);
  FUZZ_CHECK(DeclaredLength(stream, planes) == stream.size());
  const std::vector<std::uint8_t> decoded = plenthor::core::DecodePlanes(stream, planes);
  FUZZ_CHECK(decoded.size() == input.size());
  FUZZ_CHECK(std::equal(decoded.begin(), decoded.end(), input.begin()));
  return 0;
}
