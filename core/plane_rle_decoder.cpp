// Decoder of the plane RLE stream: one pass to check the blocks and size the planes, one to fill.
// The fill decodes every plane a stretch at a time into a small buffer of its own, interleaves the
// stretches and appends them to the output, so the output is written once, in order.
#include "core/plane_rle_decoder.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/large_buffer.hpp"
#include "core/plane_rle.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plenthor::core {
namespace {

// Elements are written in whole steps of this many bytes, at least kFirstSteps of them, which may
// reach past the last element.
constexpr std::size_t kStep = 16;
constexpr std::size_t kFirstSteps = 2;
constexpr std::size_t kSlack = kFirstSteps * kStep;
// Output bytes interleaved at a time, and so the elements of all planes decoded at a time.
constexpr std::size_t kStretchBytes = 16 * 1024;

[[noreturn]] void Reject(const std::string& what, std::size_t offset) {
  throw StreamError("Malformed plane stream: " + what + " at offset " + std::to_string(offset), what, offset);
}

struct PlaneLayout {
  std::vector<std::size_t> lengths;  // elements of each plane
  std::vector<std::size_t> starts;   // offset of each plane's first block
};

// Element counts of each plane, after checking that every block lies inside the stream.
PlaneLayout ReadLayout(std::span<const std::uint8_t> stream, std::size_t plane_count) {
  PlaneLayout layout{std::vector<std::size_t>(plane_count, 0), std::vector<std::size_t>(plane_count, 0)};
  const std::size_t size = stream.size();
  std::size_t offset = 0;
  for (std::size_t plane = 0; plane < plane_count; ++plane) {
    layout.starts[plane] = offset;
    std::size_t length = 0;
    for (;;) {
      if (offset >= size) Reject("plane " + std::to_string(plane) + " has no terminator", offset);
      const std::uint8_t count = stream[offset];
      if (count == kPlaneTerminator) {
        ++offset;
        break;
      }
      if (count == kLiteralFlag) Reject("empty literal block", offset);
      const bool literal = count > kLiteralFlag;
      const std::size_t elements = literal ? count - kLiteralFlag : count;
      const std::size_t block_bytes = literal ? 1 + elements : 2;
      if (size - offset < block_bytes) Reject("block cut short", offset);
      length += elements;
      offset += block_bytes;
    }
    layout.lengths[plane] = length;
  }
  if (offset != size) Reject("bytes after the last plane", offset);
  return layout;
}

// A plane of the wrong length is reported at its first block.
void CheckInterleavable(const PlaneLayout& layout) {
  const std::vector<std::size_t>& lengths = layout.lengths;
  std::size_t total = 0;
  for (std::size_t length : lengths) total += length;
  const std::size_t planes = lengths.size();
  for (std::size_t plane = 0; plane < planes; ++plane) {
    const std::size_t expected = plane < total ? (total - plane + planes - 1) / planes : 0;
    if (lengths[plane] != expected) {
      const std::string reason = "plane " + std::to_string(plane) + " holds " + std::to_string(lengths[plane]) +
                                 " elements where " + std::to_string(expected) + " belong";
      throw StreamError("Malformed plane stream: " + reason, reason, layout.starts[plane]);
    }
  }
}

// Writes `count` elements of a block whose elements (a literal) or value (a run) start at
// `from`, in whole steps. The two kinds differ only in which of two patterns a step stores, so
// there is no branch on the kind, which is as likely one as the other in drawn art; and the
// first two steps are always stored, since most blocks of such art need one or two.
void WriteElements(const std::uint8_t* from, std::size_t from_left, bool literal, std::size_t count,
                   std::uint8_t* out) {
  const std::size_t steps = std::max<std::size_t>(kFirstSteps, (count + kStep - 1) / kStep);
#if defined(__SSE2__)
  if (from_left >= steps * kStep) {
    const __m128i take_literal = _mm_set1_epi8(static_cast<char>(literal ? -1 : 0));
    const __m128i fill = _mm_andnot_si128(take_literal, _mm_set1_epi8(static_cast<char>(*from)));
    const auto store_step = [&](std::size_t step) {
      const __m128i elements = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + step * kStep));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + step * kStep),
                       _mm_or_si128(_mm_and_si128(take_literal, elements), fill));
    };
    store_step(0);
    store_step(1);
    for (std::size_t step = kFirstSteps; step < steps; ++step) store_step(step);
    return;
  }
#else
  (void)steps;
  (void)from_left;
#endif
  // Near the end of the stream whole steps would read past it.
  if (literal) {
    std::memcpy(out, from, count);
  } else {
    std::memset(out, *from, count);
  }
}

// The elements of one checked plane, a stretch at a time; a block may go on into the next stretch.
class PlaneReader {
 public:
  PlaneReader(std::span<const std::uint8_t> stream, std::size_t start) : stream_(stream), offset_(start) {}

  // Writes the next `count` elements to `out`, which has kSlack bytes of room after them.
  void Take(std::uint8_t* out, std::size_t count) {
    while (count > 0) {
      if (left_ == 0) NextBlock();
      const std::size_t take = std::min(left_, count);
      WriteElements(stream_.data() + from_, stream_.size() - from_, literal_, take, out);
      out += take;
      count -= take;
      left_ -= take;
      from_ += literal_ ? take : 0;
    }
  }

 private:
  void NextBlock() {
    const std::uint8_t count = stream_[offset_];
    literal_ = count > kLiteralFlag;
    left_ = literal_ ? count - kLiteralFlag : count;
    from_ = offset_ + 1;
    offset_ += literal_ ? 1 + left_ : 2;
  }

  std::span<const std::uint8_t> stream_;
  std::size_t offset_;     // the next block's count byte
  std::size_t from_ = 0;   // the current block's next element, or its run value
  std::size_t left_ = 0;   // elements of the current block still to come
  bool literal_ = false;
};

// Writes `rows` rows: byte k of row r from stretch k, element r.
void Interleave(const std::uint8_t* stretches, std::size_t stride, std::size_t plane_count, std::size_t rows,
                std::uint8_t* out) {
  std::size_t row = 0;
#if defined(__SSE2__)
  const auto load = [stretches, stride](std::size_t plane, std::size_t at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(stretches + plane * stride + at));
  };
  const auto store = [out](std::size_t at, __m128i value) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), value);
  };
  if (plane_count == 2) {
    for (; row + 16 <= rows; row += 16) {
      const __m128i a = load(0, row);
      const __m128i b = load(1, row);
      store(2 * row, _mm_unpacklo_epi8(a, b));
      store(2 * row + 16, _mm_unpackhi_epi8(a, b));
    }
  } else if (plane_count == 4) {
    for (; row + 16 <= rows; row += 16) {
      const __m128i a = load(0, row);
      const __m128i b = load(1, row);
      const __m128i c = load(2, row);
      const __m128i d = load(3, row);
      const __m128i ab_low = _mm_unpacklo_epi8(a, b);
      const __m128i ab_high = _mm_unpackhi_epi8(a, b);
      const __m128i cd_low = _mm_unpacklo_epi8(c, d);
      const __m128i cd_high = _mm_unpackhi_epi8(c, d);
      store(4 * row, _mm_unpacklo_epi16(ab_low, cd_low));
      store(4 * row + 16, _mm_unpackhi_epi16(ab_low, cd_low));
      store(4 * row + 32, _mm_unpacklo_epi16(ab_high, cd_high));
      store(4 * row + 48, _mm_unpackhi_epi16(ab_high, cd_high));
    }
  }
#endif
  for (; row < rows; ++row) {
    for (std::size_t plane = 0; plane < plane_count; ++plane) out[row * plane_count + plane] = stretches[plane * stride + row];
  }
}

std::size_t Total(const std::vector<std::size_t>& lengths) {
  std::size_t total = 0;
  for (std::size_t length : lengths) total += length;
  return total;
}

}  // namespace

std::size_t DecodedLength(std::span<const std::uint8_t> stream, std::size_t plane_count) {
  if (plane_count == 0) throw std::invalid_argument("DecodedLength needs at least one plane");
  const PlaneLayout layout = ReadLayout(stream, plane_count);
  CheckInterleavable(layout);
  return Total(layout.lengths);
}

std::vector<std::uint8_t> DecodePlanes(std::span<const std::uint8_t> stream, std::size_t plane_count) {
  if (plane_count == 0) throw std::invalid_argument("DecodePlanes needs at least one plane");
  const PlaneLayout layout = ReadLayout(stream, plane_count);
  CheckInterleavable(layout);

  const std::size_t total = Total(layout.lengths);
  std::vector<std::uint8_t> out;
  ReserveLarge(out, total);
  std::vector<PlaneReader> readers;
  readers.reserve(plane_count);
  for (std::size_t start : layout.starts) readers.emplace_back(stream, start);

  // Whole rows a stretch at a time, then the planes that reach into the last, partial row.
  const std::size_t rows = total / plane_count;
  const std::size_t stretch_rows = std::min(std::max<std::size_t>(16, kStretchBytes / plane_count), rows + 1);
  const std::size_t stride = stretch_rows + kSlack;
  std::vector<std::uint8_t> stretches(plane_count * stride);
  std::vector<std::uint8_t> rows_out(plane_count * stretch_rows);
  for (std::size_t row = 0; row < rows; row += stretch_rows) {
    const std::size_t count = std::min(stretch_rows, rows - row);
    for (std::size_t plane = 0; plane < plane_count; ++plane) readers[plane].Take(stretches.data() + plane * stride, count);
    const std::uint8_t* interleaved = stretches.data();
    if (plane_count > 1) {
      Interleave(stretches.data(), stride, plane_count, count, rows_out.data());
      interleaved = rows_out.data();
    }
    out.insert(out.end(), interleaved, interleaved + count * plane_count);
  }
  for (std::size_t plane = 0; plane < total % plane_count; ++plane) {
    readers[plane].Take(stretches.data(), 1);
    out.push_back(stretches[0]);
  }
  return out;
}

}  // namespace plenthor::core
