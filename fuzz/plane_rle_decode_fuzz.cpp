// Arbitrary bytes as a stream: the decoder either refuses them or gives bytes that compress to a valid stream.
#include <cstdint>
#include <span>

#include "core/plane_rle.hpp"
#include "core/plane_rle_decoder.hpp"
#include "fuzz/fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t planes = 1 + data[0] % 8;
  const std::span<const std::uint8_t> stream(data + 1, size - 1);
  std::vector<std::uint8_t> decoded;
  try {
    decoded = plenthor::core::DecodePlanes(stream, planes);
  } catch (const plenthor::core::StreamError&) {
    return 0;
  }
  // A stream the decoder accepts stands for real bytes: they survive a round trip of their own.
  const std::vector<std::uint8_t> again = plenthor::core::CompressPlanes(decoded, planes);
  FUZZ_CHECK(plenthor::core::DecodePlanes(again, planes) == decoded);
  return 0;
}
