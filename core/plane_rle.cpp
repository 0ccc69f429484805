// Run-length coder of one plane at a time; the asymmetric block rules below shape the output bytes.
#include "core/plane_rle.hpp"

#include <stdexcept>

namespace plenthor::core {
namespace {

// The elements of one plane: every `stride`-th byte of the input, from `first`.
class PlaneView {
 public:
  PlaneView(std::span<const std::uint8_t> input, std::size_t first, std::size_t stride)
      : data_(input.data() + (first < input.size() ? first : input.size())),
        stride_(stride),
        size_(first < input.size() ? (input.size() - first + stride - 1) / stride : 0) {}
  std::size_t size() const { return size_; }
  std::uint8_t operator[](std::size_t index) const { return data_[index * stride_]; }

 private:
  const std::uint8_t* data_;
  std::size_t stride_;
  std::size_t size_;
};

// A run starts on two equal elements and takes up to 127 of them.
std::size_t RunLength(const PlaneView& plane, std::size_t start) {
  std::size_t length = 2;
  while (start + length < plane.size() && length < kMaxBlockElements && plane[start + length] == plane[start]) {
    ++length;
  }
  return length;
}

// A literal ends only before three equal elements, at 127 elements, or after taking the
// last one or two elements of the plane.
std::size_t LiteralLength(const PlaneView& plane, std::size_t start) {
  std::size_t length = 1;
  for (;;) {
    const std::size_t current = start + length;
    const std::size_t left = plane.size() - current;
    if (left == 0) break;
    if (left <= 2) {
      length += std::min(left, kMaxBlockElements - length);
      break;
    }
    if (plane[current] == plane[current + 1] && plane[current] == plane[current + 2]) break;
    if (length == kMaxBlockElements) break;
    ++length;
  }
  return length;
}

void CompressPlane(const PlaneView& plane, std::vector<std::uint8_t>& out) {
  std::size_t index = 0;
  while (index < plane.size()) {
    if (index + 1 < plane.size() && plane[index] == plane[index + 1]) {
      const std::size_t length = RunLength(plane, index);
      out.push_back(static_cast<std::uint8_t>(length));
      out.push_back(plane[index]);
      index += length;
    } else {
      const std::size_t length = LiteralLength(plane, index);
      out.push_back(static_cast<std::uint8_t>(kLiteralFlag + length));
      for (std::size_t i = 0; i < length; ++i) out.push_back(plane[index + i]);
      index += length;
    }
  }
  out.push_back(kPlaneTerminator);
}

}  // namespace

std::vector<std::uint8_t> CompressPlanes(std::span<const std::uint8_t> input, std::size_t plane_count) {
  if (plane_count == 0) throw std::invalid_argument("CompressPlanes needs at least one plane");
  std::vector<std::uint8_t> out;
  out.reserve(input.size() + input.size() / 64 + plane_count);
  for (std::size_t plane = 0; plane < plane_count; ++plane) {
    CompressPlane(PlaneView(input, plane, plane_count), out);
  }
  return out;
}

}  // namespace plenthor::core
