// The plane RLE stream: a buffer seen as interleaved planes, each run-length coded and closed by 0.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace plenthor::core {

inline constexpr std::uint8_t kPlaneTerminator = 0x00;
inline constexpr std::uint8_t kLiteralFlag = 0x80;
inline constexpr std::size_t kMaxBlockElements = 127;

// Byte i of `input` belongs to plane i mod `plane_count`; the planes are coded one after another.
// Accepts any input, the empty one included; `plane_count` must be at least 1.
std::vector<std::uint8_t> CompressPlanes(std::span<const std::uint8_t> input, std::size_t plane_count);

}  // namespace plenthor::core
