// Reads a plane RLE stream back into the bytes it was made from.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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

}  // namespace plenthor::core
