// Run-length coder of one plane at a time; the asymmetric block rules below shape the output bytes.
// Each plane is copied out of the input a window at a time and flagged 16 elements per compare,
// blocks are found by bit scans over the flags, and gathered in a small buffer before they are
// handed on.
#include "core/plane_rle.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "core/large_buffer.hpp"
#include "core/plane_vectors.hpp"

namespace plenthor::core {
namespace {

constexpr std::size_t kWindowElements = 16 * 1024;
// A block starting at element i depends on elements up to i + 128 (three equal ones from i + 126
// end a literal at 126), so with more than that ahead in the window every decision is final.
constexpr std::size_t kLookAhead = kMaxBlockElements + 3;
// Vector compares and the fixed-size copy of a block's first elements read this far past the last.
constexpr std::size_t kLiteralHead = 64;
constexpr std::size_t kWindowPad = 96;
constexpr std::size_t kStagingBytes = 16 * 1024;
// The most a block writes: a count byte and 127 elements, or the fixed-size copy of a shorter one.
constexpr std::size_t kBlockRoom = 1 + std::max(kMaxBlockElements, kLiteralHead);

// Blocks gathered in a small buffer and handed on whenever it cannot take one more.
class BlockWriter {
 public:
  explicit BlockWriter(const StreamChunkWriter& write) : write_(write) {}
  std::uint8_t* Room() {
    if (static_cast<std::size_t>(std::end(buffer_) - at_) < kBlockRoom) Flush();
    return at_;
  }
  void Advance(std::size_t bytes) { at_ += bytes; }
  void Flush() {
    if (at_ != buffer_) write_(std::span<const std::uint8_t>(buffer_, at_));
    at_ = buffer_;
  }

 private:
  const StreamChunkWriter& write_;
  std::uint8_t buffer_[kStagingBytes];
  std::uint8_t* at_ = buffer_;
};

constexpr std::size_t kFlagWords = kWindowElements / 64 + 4;

// One bit per window element, 64 to a word: `pair` where the element equals the next one,
// `triple` where it equals the next two. Blocks are then found by bit scans, not byte compares.
struct WindowFlags {
  std::uint64_t pair[kFlagWords];
  std::uint64_t triple[kFlagWords];
};

// Clears the bits of positions from `first` on.
void ClearFrom(std::uint64_t* bits, std::size_t first) {
  const std::size_t word = first / 64;
  bits[word] &= (std::uint64_t{1} << (first % 64)) - 1;
  std::fill(bits + word + 1, bits + kFlagWords, 0);
}

// Flags of the `size` elements of `plane`; with `plane_ends`, a triple flag just past the last
// element stops every literal there.
void FlagWindow(const std::uint8_t* plane, std::size_t size, bool plane_ends, WindowFlags& flags) {
  FlagRepeats(plane, (size + 63) / 64, flags.pair, flags.triple);
  // Flags that would compare elements past the last one are cleared.
  ClearFrom(flags.pair, size >= 1 ? size - 1 : 0);
  ClearFrom(flags.triple, size >= 2 ? size - 2 : 0);
  if (plane_ends) flags.triple[size / 64] |= std::uint64_t{1} << (size % 64);
}

// The 64 flags from bit `shift` of `low` on, continued by `high`, the word after it.
std::uint64_t FlagsFrom(std::uint64_t low, std::uint64_t high, std::size_t shift) {
  // Two shifts, so that a shift of 0 does not become an undefined shift by 64.
  return (low >> shift) | ((high << 1) << (63 - shift));
}

// Distance from `first` to the first flagged position at least 64 after it, at most
// kMaxBlockElements + 1. With `kInverted`, clear flags are the ones sought.
template <bool kInverted>
std::size_t DistanceBeyond64(const std::uint64_t* bits, std::size_t first) {
  for (std::size_t distance = 64; distance <= kMaxBlockElements; distance += 64) {
    const std::size_t at = first + distance;
    const std::uint64_t flags = FlagsFrom(bits[at / 64], bits[at / 64 + 1], at % 64);
    const std::uint64_t wanted = kInverted ? ~flags : flags;
    if (wanted != 0) return std::min(distance + static_cast<std::size_t>(std::countr_zero(wanted)), kMaxBlockElements + 1);
  }
  return kMaxBlockElements + 1;
}

// Codes the blocks that start before `decide_end` in the window; returns where the next block
// starts. Position i starts a run when its pair flag is set; a run goes on to the first element
// unlike the next, a literal up to the first triple after i, each at most 127 long. Both kinds
// are found and written the same way, without a branch on the kind: the count, then the
// elements from i on, of which a run keeps only the first.
std::size_t CodeBlocks(const std::uint8_t* plane, const WindowFlags& flags, std::size_t decide_end, BlockWriter& out) {
  std::size_t at = 0;
  while (at < decide_end) {
    std::uint8_t* block = out.Room();
    const std::size_t word = at / 64;
    const std::uint64_t pairs = FlagsFrom(flags.pair[word], flags.pair[word + 1], at % 64);
    const bool run = (pairs & 1) != 0;
    // A run ends on its last element (the first clear pair flag), a literal before the first
    // triple after its start.
    const std::uint64_t triples = FlagsFrom(flags.triple[word], flags.triple[word + 1], at % 64);
    const std::uint64_t stops = run ? ~pairs : triples & ~std::uint64_t{1};
    std::size_t length = 0;
    if (stops != 0) {
      length = static_cast<std::size_t>(std::countr_zero(stops)) + (run ? 1 : 0);
    } else if (run) {
      length = std::min(DistanceBeyond64<true>(flags.pair, at) + 1, kMaxBlockElements);
    } else {
      length = std::min(DistanceBeyond64<false>(flags.triple, at), kMaxBlockElements);
    }
    block[0] = static_cast<std::uint8_t>(run ? length : kLiteralFlag + length);
    std::memcpy(block + 1, plane + at, kLiteralHead);
    if (!run && length > kLiteralHead) {
      std::memcpy(block + 1 + kLiteralHead, plane + at + kLiteralHead, length - kLiteralHead);
    }
    out.Advance(run ? 2 : 1 + length);
    at += length;
  }
  return at;
}

// Codes one plane of an input of `input_size` bytes; `rows(first, count)` gives the bytes of
// rows [first, first + count), the last one cut short at the input's end.
template <typename RowSource>
void CompressPlane(std::uint64_t input_size, std::size_t plane_count, std::size_t plane, const RowSource& rows,
                   BlockWriter& out) {
  const std::size_t plane_size =
      plane < input_size ? static_cast<std::size_t>((input_size - plane + plane_count - 1) / plane_count) : 0;
  std::uint8_t window[kWindowElements + kWindowPad];
  WindowFlags flags;
  std::size_t filled = 0;  // elements in the window
  std::size_t start = 0;   // where the next block starts in the window
  std::size_t copied = 0;  // elements of the plane copied so far
  for (;;) {
    // The elements of undecided blocks move to the front; the window fills up behind them.
    std::memmove(window, window + start, filled - start);
    filled -= start;
    const std::size_t count = std::min(kWindowElements - filled, plane_size - copied);
    if (count > 0) GatherPlane(rows(copied, count), plane_count, plane, count, window + filled);
    filled += count;
    copied += count;
    // The flags and copies look past the last element; what they find there is never used.
    std::memset(window + filled, 0, kWindowPad);
    const bool last = copied == plane_size;
    FlagWindow(window, filled, last, flags);
    start = CodeBlocks(window, flags, last ? filled : filled - kLookAhead, out);
    if (last) break;
  }
  out.Room()[0] = kPlaneTerminator;
  out.Advance(1);
}

}  // namespace

std::size_t CompressedBound(std::size_t input_size, std::size_t plane_count) {
  // Runs never cost more than their elements; a literal costs one byte more, and every literal but
  // the last of its plane is 127 long or followed by a run of three or more.
  return input_size + input_size / kMaxBlockElements + 3 * plane_count;
}

void CompressPlanes(std::span<const std::uint8_t> input, std::size_t plane_count, const StreamChunkWriter& write) {
  if (plane_count == 0) throw std::invalid_argument("CompressPlanes needs at least one plane");
  const auto rows = [input, plane_count](std::size_t first, std::size_t count) {
    const std::size_t begin = first * plane_count;
    return input.subspan(begin, std::min(count * plane_count, input.size() - begin));
  };
  BlockWriter out(write);
  for (std::size_t plane = 0; plane < plane_count; ++plane) CompressPlane(input.size(), plane_count, plane, rows, out);
  out.Flush();
}

void CompressPlanes(std::uint64_t input_size, std::size_t plane_count, const InputReader& read,
                    const StreamChunkWriter& write) {
  if (plane_count == 0) throw std::invalid_argument("CompressPlanes needs at least one plane");
  std::vector<std::uint8_t> buffer(kWindowElements * plane_count);
  const auto rows = [&](std::size_t first, std::size_t count) {
    const std::uint64_t begin = static_cast<std::uint64_t>(first) * plane_count;
    const auto bytes = static_cast<std::size_t>(std::min<std::uint64_t>(count * plane_count, input_size - begin));
    read(begin, std::span(buffer.data(), bytes));
    return std::span<const std::uint8_t>(buffer.data(), bytes);
  };
  BlockWriter out(write);
  for (std::size_t plane = 0; plane < plane_count; ++plane) CompressPlane(input_size, plane_count, plane, rows, out);
  out.Flush();
}

std::vector<std::uint8_t> CompressPlanes(std::span<const std::uint8_t> input, std::size_t plane_count) {
  std::vector<std::uint8_t> out;
  if (plane_count != 0) ReserveLarge(out, CompressedBound(input.size(), plane_count));
  CompressPlanes(input, plane_count,
                 [&out](std::span<const std::uint8_t> chunk) { out.insert(out.end(), chunk.begin(), chunk.end()); });
  return out;
}

}  // namespace plenthor::core
