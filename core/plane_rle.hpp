// The plane RLE stream: a buffer seen as interleaved planes, each run-length coded and closed by 0.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace plenthor::core {

inline constexpr std::uint8_t kPlaneTerminator = 0x00;
inline constexpr std::uint8_t kLiteralFlag = 0x80;
inline constexpr std::size_t kMaxBlockElements = 127;

// Byte i of `input` belongs to plane i mod `plane_count`; the planes are coded one after another.
// Accepts any input, the empty one included; `plane_count` must be at least 1.
std::vector<std::uint8_t> CompressPlanes(std::span<const std::uint8_t> input, std::size_t plane_count);

// Receives a stream a piece at a time, in order.
using StreamChunkWriter = std::function<void(std::span<const std::uint8_t> chunk)>;

// The same stream, handed to `write` in pieces of a few KiB instead of kept whole.
void CompressPlanes(std::span<const std::uint8_t> input, std::size_t plane_count, const StreamChunkWriter& write);

// Fills `bytes` with the input's bytes from `offset` on.
using InputReader = std::function<void(std::uint64_t offset, std::span<std::uint8_t> bytes)>;

// The stream of an input of `input_size` bytes that is not held in memory: it is read through
// `read` a few KiB at a time, once for each plane.
void CompressPlanes(std::uint64_t input_size, std::size_t plane_count, const InputReader& read,
                    const StreamChunkWriter& write);

// An upper bound of the stream's length, for reserving room.
std::size_t CompressedBound(std::size_t input_size, std::size_t plane_count);

}  // namespace plenthor::core
