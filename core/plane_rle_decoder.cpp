// Decoder of the plane RLE stream: one pass to check the blocks and size the planes, one to fill.
#include "core/plane_rle_decoder.hpp"

#include <string>

#include "core/plane_rle.hpp"

namespace plenthor::core {
namespace {

[[noreturn]] void Reject(const std::string& what, std::size_t offset) {
  throw StreamError("Malformed plane stream: " + what + " at offset " + std::to_string(offset));
}

// Element counts of each plane, after checking that every block lies inside the stream.
std::vector<std::size_t> PlaneLengths(std::span<const std::uint8_t> stream, std::size_t plane_count) {
  std::vector<std::size_t> lengths(plane_count, 0);
  std::size_t offset = 0;
  for (std::size_t plane = 0; plane < plane_count; ++plane) {
    for (;;) {
      if (offset >= stream.size()) Reject("plane " + std::to_string(plane) + " has no terminator", offset);
      const std::uint8_t count = stream[offset];
      if (count == kPlaneTerminator) {
        ++offset;
        break;
      }
      if (count == kLiteralFlag) Reject("empty literal block", offset);
      const bool literal = count > kLiteralFlag;
      const std::size_t elements = literal ? count - kLiteralFlag : count;
      const std::size_t block_bytes = 1 + (literal ? elements : 1);
      if (stream.size() - offset < block_bytes) Reject("block cut short", offset);
      lengths[plane] += elements;
      offset += block_bytes;
    }
  }
  if (offset != stream.size()) Reject("bytes after the last plane", offset);
  return lengths;
}

void CheckInterleavable(const std::vector<std::size_t>& lengths) {
  std::size_t total = 0;
  for (std::size_t length : lengths) total += length;
  const std::size_t planes = lengths.size();
  for (std::size_t plane = 0; plane < planes; ++plane) {
    const std::size_t expected = plane < total ? (total - plane + planes - 1) / planes : 0;
    if (lengths[plane] != expected) {
      throw StreamError("Malformed plane stream: plane " + std::to_string(plane) + " holds " +
                        std::to_string(lengths[plane]) + " elements where " + std::to_string(expected) +
                        " belong");
    }
  }
}

}  // namespace

std::vector<std::uint8_t> DecodePlanes(std::span<const std::uint8_t> stream, std::size_t plane_count) {
  if (plane_count == 0) throw std::invalid_argument("DecodePlanes needs at least one plane");
  const std::vector<std::size_t> lengths = PlaneLengths(stream, plane_count);
  CheckInterleavable(lengths);

  std::size_t total = 0;
  for (std::size_t length : lengths) total += length;
  std::vector<std::uint8_t> out(total);
  std::size_t offset = 0;
  for (std::size_t plane = 0; plane < plane_count; ++plane) {
    std::size_t position = plane;
    for (std::uint8_t count = stream[offset++]; count != kPlaneTerminator; count = stream[offset++]) {
      if (count > kLiteralFlag) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(count - kLiteralFlag); ++i) {
          out[position] = stream[offset++];
          position += plane_count;
        }
      } else {
        const std::uint8_t value = stream[offset++];
        for (std::size_t i = 0; i < count; ++i) {
          out[position] = value;
          position += plane_count;
        }
      }
    }
  }
  return out;
}

}  // namespace plenthor::core
