// Reads a plane RLE stream back into the bytes it was made from.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/plane_rle.hpp"

namespace plenthor::core {

// A stream that no compressor run could have written.
class StreamError : public std::runtime_error {
 public:
  // `text` is the whole message; `reason` says what is wrong and `offset` where in the stream it
  // was found, so a caller that knows where the stream came from can point there instead.
  StreamError(const std::string& text, std::string reason, std::size_t offset)
      : std::runtime_error(text), reason_(std::move(reason)), offset_(offset) {}
  const std::string& reason() const noexcept { return reason_; }
  std::size_t offset() const noexcept { return offset_; }

 private:
  std::string reason_;
  std::size_t offset_;
};

// Rejects the count byte 0x80, a block cut short, a missing terminator, bytes after the last
// terminator and plane lengths that no interleaved buffer has, without reading past `stream`.
std::vector<std::uint8_t> DecodePlanes(std::span<const std::uint8_t> stream, std::size_t plane_count);

// How many bytes DecodePlanes gives for the stream, from its block counts alone; a stream it would
// reject raises the same StreamError.
std::size_t DecodedLength(std::span<const std::uint8_t> stream, std::size_t plane_count);

// Bytes of the stream each plane keeps at hand when the stream is read through a reader; a block
// is at most 128 bytes, so no window may be smaller.
inline constexpr std::size_t kDecodeWindowBytes = 256 * 1024;
inline constexpr std::size_t kSmallestDecodeWindow = 1 + kMaxBlockElements;

// The same decoding of a stream of `stream_size` bytes that is not held in memory: one pass reads
// it in order to check it and find the planes, then every plane reads its blocks through `read`
// into a window of `window_bytes`. The bytes go to `write` in pieces of a few hundred KiB, and
// only once the whole stream has been checked, so a malformed stream writes nothing.
void DecodePlanes(std::uint64_t stream_size, std::size_t plane_count, const InputReader& read,
                  const StreamChunkWriter& write, std::size_t window_bytes = kDecodeWindowBytes);

// DecodedLength of a stream read through `read`.
std::uint64_t DecodedLength(std::uint64_t stream_size, std::size_t plane_count, const InputReader& read);

}  // namespace plenthor::core
