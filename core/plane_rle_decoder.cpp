// Decoder of the plane RLE stream: one pass to check the blocks and size the planes, one to fill.
// The fill decodes every plane a stretch at a time into a small buffer of its own, interleaves the
// stretches into a piece of output and hands the piece on when it is full, so the output is written
// once, in order. Each plane reads its blocks from a window of the stream: the whole stream when it
// is held in memory, or a few hundred KiB of it read through the caller's reader.
#include "core/plane_rle_decoder.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/large_buffer.hpp"
#include "core/plane_rle.hpp"
#include "core/plane_vectors.hpp"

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
// Output bytes handed on at a time: few calls, each one a large write.
constexpr std::size_t kPieceBytes = 512 * 1024;
// The most bytes a block takes: its count byte and 127 elements.
constexpr std::size_t kLargestBlock = 1 + kMaxBlockElements;
// Stream bytes the layout pass reads at a time.
constexpr std::size_t kLayoutChunkBytes = 256 * 1024;

[[noreturn]] void Reject(const std::string& what, std::uint64_t offset) {
  throw StreamError("Malformed plane stream: " + what + " at offset " + std::to_string(offset), what,
                    static_cast<std::size_t>(offset));
}

// The stream as the layout pass reads it: in order, from memory or a chunk at a time.
class SequentialBytes {
 public:
  explicit SequentialBytes(std::span<const std::uint8_t> stream)
      : size_(stream.size()), data_(stream.data()), end_(stream.size()) {}
  SequentialBytes(std::uint64_t size, const InputReader& read) : size_(size), read_(&read), chunk_(kLayoutChunkBytes) {}

  std::uint64_t size() const { return size_; }
  // The byte at `offset`, which lies inside the stream and is not before the last one asked for.
  std::uint8_t At(std::uint64_t offset) {
    if (offset >= end_) Load(offset);
    return data_[offset - begin_];
  }
  // The bytes in memory from `offset` on, at least kLargestBlock more when the stream has them.
  std::span<const std::uint8_t> From(std::uint64_t offset) {
    if (end_ - std::min(end_, offset) < kLargestBlock && end_ < size_) Load(offset);
    if (offset >= end_) return {};
    return {data_ + (offset - begin_), static_cast<std::size_t>(end_ - offset)};
  }

 private:
  void Load(std::uint64_t offset) {
    const auto bytes = static_cast<std::size_t>(std::min<std::uint64_t>(chunk_.size(), size_ - offset));
    (*read_)(offset, std::span(chunk_.data(), bytes));
    data_ = chunk_.data();
    begin_ = offset;
    end_ = offset + bytes;
  }

  std::uint64_t size_;
  const InputReader* read_ = nullptr;
  std::vector<std::uint8_t> chunk_;
  const std::uint8_t* data_ = nullptr;  // the stream's bytes from begin_ to end_
  std::uint64_t begin_ = 0;
  std::uint64_t end_ = 0;
};

// What a block's count byte says: the kind of block, the elements it gives and the stream bytes
// it takes, count byte included. Not for the terminator or the count byte 0x80.
struct BlockShape {
  bool literal;
  std::size_t elements;
  std::size_t bytes;
};

constexpr BlockShape ShapeOf(std::uint8_t count) {
  const bool literal = count > kLiteralFlag;
  const std::size_t elements = literal ? count - kLiteralFlag : count;
  return {literal, elements, literal ? 1 + elements : std::size_t{2}};
}

// Steps over the blocks at the start of `bytes` that lie wholly inside it, up to the first plane
// terminator or count byte 0x80, adding their elements to `length`: the checks of the loop below
// are left to it, for the one block where it stops.
void CountWholeBlocks(std::span<const std::uint8_t> bytes, std::uint64_t& offset, std::uint64_t& length) {
  if (bytes.size() < kLargestBlock) return;
  const std::uint8_t* data = bytes.data();
  const std::size_t last_at = bytes.size() - kLargestBlock;
  std::size_t at = 0;
  std::uint64_t elements_seen = 0;
  while (at <= last_at) {
    const std::uint8_t block = data[at];
    if (block == kPlaneTerminator || block == kLiteralFlag) break;
    const BlockShape shape = ShapeOf(block);
    elements_seen += shape.elements;
    at += shape.bytes;
  }
  offset += at;
  length += elements_seen;
}

struct PlaneLayout {
  std::vector<std::uint64_t> lengths;  // elements of each plane
  std::vector<std::uint64_t> starts;   // offset of each plane's first block
};

// Element counts of each plane, after checking that every block lies inside the stream.
PlaneLayout ReadLayout(SequentialBytes& stream, std::size_t plane_count) {
  PlaneLayout layout{std::vector<std::uint64_t>(plane_count, 0), std::vector<std::uint64_t>(plane_count, 0)};
  const std::uint64_t size = stream.size();
  std::uint64_t offset = 0;
  for (std::size_t plane = 0; plane < plane_count; ++plane) {
    layout.starts[plane] = offset;
    std::uint64_t length = 0;
    for (;;) {
      CountWholeBlocks(stream.From(offset), offset, length);
      if (offset >= size) Reject("plane " + std::to_string(plane) + " has no terminator", offset);
      const std::uint8_t count = stream.At(offset);
      if (count == kPlaneTerminator) {
        ++offset;
        break;
      }
      if (count == kLiteralFlag) Reject("empty literal block", offset);
      const BlockShape shape = ShapeOf(count);
      if (size - offset < shape.bytes) Reject("block cut short", offset);
      length += shape.elements;
      offset += shape.bytes;
    }
    layout.lengths[plane] = length;
  }
  if (offset != size) Reject("bytes after the last plane", offset);
  return layout;
}

std::uint64_t Total(const std::vector<std::uint64_t>& lengths) {
  std::uint64_t total = 0;
  for (std::uint64_t length : lengths) total += length;
  return total;
}

// A plane of the wrong length is reported at its first block.
void CheckInterleavable(const PlaneLayout& layout) {
  const std::vector<std::uint64_t>& lengths = layout.lengths;
  const std::uint64_t total = Total(lengths);
  const std::size_t planes = lengths.size();
  for (std::size_t plane = 0; plane < planes; ++plane) {
    const std::uint64_t expected = plane < total ? (total - plane + planes - 1) / planes : 0;
    if (lengths[plane] != expected) {
      const std::string reason = "plane " + std::to_string(plane) + " holds " + std::to_string(lengths[plane]) +
                                 " elements where " + std::to_string(expected) + " belong";
      throw StreamError("Malformed plane stream: " + reason, reason, static_cast<std::size_t>(layout.starts[plane]));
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
// Its blocks are read from a window of the stream, refilled only between blocks, when the next
// block does not lie wholly inside it.
class PlaneReader {
 public:
  // Reads from a stream held whole: the window is the stream.
  PlaneReader(std::span<const std::uint8_t> stream, std::uint64_t start)
      : data_(stream.data()), length_(stream.size()), room_(stream.size()), at_(static_cast<std::size_t>(start)) {}
  // Reads the plane's blocks, from `start` to `end`, through `read` into a window of
  // `window_bytes`, starting empty.
  PlaneReader(std::uint64_t start, std::uint64_t end, const InputReader& read, std::size_t window_bytes)
      : read_(&read), end_(end), window_(window_bytes + kSlack), base_(start) {}

  // Writes the next `count` elements to `out`, which has kSlack bytes of room after them.
  void Take(std::uint8_t* out, std::size_t count) {
    if (left_ == 0) TakeWholeBlocks(out, count);
    while (count > 0) {
      if (left_ == 0) NextBlock();
      const std::size_t take = std::min(left_, count);
      WriteElements(data_ + from_, room_ - from_, literal_, take, out);
      out += take;
      count -= take;
      left_ -= take;
      from_ += literal_ ? take : 0;
    }
  }

 private:
  // Every block has a count byte and at least one more; the layout pass found them all inside the
  // stream, so a refilled window holds the whole block.
  void NextBlock() {
    if (length_ - at_ < 2) Refill();
    const BlockShape shape = ShapeOf(data_[at_]);
    literal_ = shape.literal;
    left_ = shape.elements;
    if (length_ - at_ < shape.bytes) Refill();
    from_ = at_ + 1;
    at_ += shape.bytes;
  }

  // The blocks that end inside `count` and lie, with every byte their whole steps read, inside the
  // window: in a loop of locals with no check a block of drawn art does not need, since these are
  // almost all of the blocks.
  void TakeWholeBlocks(std::uint8_t*& out, std::size_t& count) {
    constexpr std::size_t kWholeBlockReach = 1 + kMaxBlockElements + kStep;
    if (length_ < kWholeBlockReach) return;
    const std::uint8_t* data = data_;
    const std::size_t last_at = length_ - kWholeBlockReach;
    std::size_t at = at_;
    std::uint8_t* to = out;
    std::size_t wanted = count;
    while (wanted > 0 && at <= last_at) {
      const BlockShape shape = ShapeOf(data[at]);
      if (shape.elements > wanted) break;
      WriteElements(data + at + 1, kWholeBlockReach, shape.literal, shape.elements, to);
      to += shape.elements;
      wanted -= shape.elements;
      at += shape.bytes;
    }
    at_ = at;
    out = to;
    count = wanted;
  }

  void Refill() {
    base_ += at_;
    const auto bytes = static_cast<std::size_t>(std::min<std::uint64_t>(window_.size() - kSlack, end_ - base_));
    (*read_)(base_, std::span(window_.data(), bytes));
    data_ = window_.data();
    length_ = bytes;
    room_ = window_.size();
    at_ = 0;
  }

  const InputReader* read_ = nullptr;
  std::uint64_t end_ = 0;  // where the plane's blocks end in the stream
  std::vector<std::uint8_t> window_;  // the bytes read, and kSlack more that whole steps may read
  const std::uint8_t* data_ = nullptr;  // the window: stream bytes from base_ on
  std::uint64_t base_ = 0;
  std::size_t length_ = 0;  // stream bytes in the window
  std::size_t room_ = 0;    // bytes that may be read from data_ on
  std::size_t at_ = 0;      // the next block's count byte in the window
  std::size_t from_ = 0;    // the current block's next element, or its run value, in the window
  std::size_t left_ = 0;    // elements of the current block still to come
  bool literal_ = false;
};

// Decodes the checked planes and hands the interleaved bytes to `write` a piece at a time.
void FillPlanes(std::uint64_t total, std::vector<PlaneReader>& readers, const StreamChunkWriter& write) {
  const std::size_t plane_count = readers.size();
  // Whole rows a stretch at a time, then the planes that reach into the last, partial row.
  const auto rows = static_cast<std::size_t>(total / plane_count);
  const std::size_t stretch_rows = std::min(std::max<std::size_t>(16, kStretchBytes / plane_count), rows + 1);
  const std::size_t stride = stretch_rows + kSlack;
  std::vector<std::uint8_t> stretches(plane_count * stride);
  // A single plane is its own output and is decoded straight into the piece, hence the slack.
  std::vector<std::uint8_t> piece(std::max(kPieceBytes, stretch_rows * plane_count) + kSlack);
  const std::size_t piece_bytes = piece.size() - kSlack;
  std::size_t filled = 0;
  const auto make_room = [&](std::size_t bytes) {
    if (piece_bytes - filled >= bytes) return;
    write(std::span<const std::uint8_t>(piece.data(), filled));
    filled = 0;
  };
  for (std::size_t row = 0; row < rows; row += stretch_rows) {
    const std::size_t count = std::min(stretch_rows, rows - row);
    make_room(count * plane_count);
    if (plane_count == 1) {
      readers[0].Take(piece.data() + filled, count);
    } else {
      for (std::size_t plane = 0; plane < plane_count; ++plane) readers[plane].Take(stretches.data() + plane * stride, count);
      InterleavePlanes(stretches.data(), stride, plane_count, count, piece.data() + filled);
    }
    filled += count * plane_count;
  }
  make_room(plane_count);
  for (std::size_t plane = 0; plane < total % plane_count; ++plane) readers[plane].Take(piece.data() + filled++, 1);
  if (filled > 0) write(std::span<const std::uint8_t>(piece.data(), filled));
}

void RequirePlanes(std::size_t plane_count) {
  if (plane_count == 0) throw std::invalid_argument("DecodePlanes needs at least one plane");
}

PlaneLayout CheckedLayout(SequentialBytes& stream, std::size_t plane_count) {
  PlaneLayout layout = ReadLayout(stream, plane_count);
  CheckInterleavable(layout);
  return layout;
}

}  // namespace

std::size_t DecodedLength(std::span<const std::uint8_t> stream, std::size_t plane_count) {
  RequirePlanes(plane_count);
  SequentialBytes bytes(stream);
  return static_cast<std::size_t>(Total(CheckedLayout(bytes, plane_count).lengths));
}

std::uint64_t DecodedLength(std::uint64_t stream_size, std::size_t plane_count, const InputReader& read) {
  RequirePlanes(plane_count);
  SequentialBytes bytes(stream_size, read);
  return Total(CheckedLayout(bytes, plane_count).lengths);
}

std::vector<std::uint8_t> DecodePlanes(std::span<const std::uint8_t> stream, std::size_t plane_count) {
  RequirePlanes(plane_count);
  SequentialBytes bytes(stream);
  const PlaneLayout layout = CheckedLayout(bytes, plane_count);
  const std::uint64_t total = Total(layout.lengths);
  std::vector<std::uint8_t> out;
  ReserveLarge(out, static_cast<std::size_t>(total));
  std::vector<PlaneReader> readers;
  readers.reserve(plane_count);
  for (std::uint64_t start : layout.starts) readers.emplace_back(stream, start);
  FillPlanes(total, readers,
             [&out](std::span<const std::uint8_t> piece) { out.insert(out.end(), piece.begin(), piece.end()); });
  return out;
}

void DecodePlanes(std::uint64_t stream_size, std::size_t plane_count, const InputReader& read,
                  const StreamChunkWriter& write, std::size_t window_bytes) {
  RequirePlanes(plane_count);
  if (window_bytes < kSmallestDecodeWindow) throw std::invalid_argument("DecodePlanes needs a window of a whole block");
  SequentialBytes bytes(stream_size, read);
  const PlaneLayout layout = CheckedLayout(bytes, plane_count);
  std::vector<PlaneReader> readers;
  readers.reserve(plane_count);
  for (std::size_t plane = 0; plane < plane_count; ++plane) {
    // A window never reaches into the next plane, whose own window reads those bytes.
    const std::uint64_t end = plane + 1 < plane_count ? layout.starts[plane + 1] : stream_size;
    readers.emplace_back(layout.starts[plane], end, read, window_bytes);
  }
  FillPlanes(Total(layout.lengths), readers, write);
}

}  // namespace plenthor::core
