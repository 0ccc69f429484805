// The console's colours: one byte per colour, two bits each of red (bits 0-1), green (2-3) and blue (4-5).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/rgb_image.hpp"

namespace plenthor::core {

inline constexpr std::size_t kPaletteColours = 16;
// Colours 0-15 are the first palette, 16-31 the second.
using Palettes = std::array<Rgb, 2 * kPaletteColours>;

// Each 2-bit level 0-3 scaled to 0, 85, 170 or 255; bits 6 and 7 are no part of the colour.
constexpr Rgb ConsoleColour(std::uint8_t value) {
  const auto level = [value](int shift) { return static_cast<std::uint8_t>(((value >> shift) & 3) * 85); };
  return {level(0), level(2), level(4)};
}

// 16 greys from black to white for the first palette, and the same ramp tinted blue for the second,
// so that the two palettes still tell apart when a set has no palette file.
Palettes GreyRamps();

struct PaletteFile {
  Palettes colours{};
  std::size_t colour_count = 0;  // 16 or 32; with 16, the second palette is the tinted ramp
  // The file's colour values, bits 6 and 7 cleared; the first `colour_count` are the file's.
  std::array<std::uint8_t, 2 * kPaletteColours> values{};
};

// A palette file's hex text: two digits per colour, 16 or 32 colours, nothing else. A character
// that is no hex digit, or another length, raises TextError.
PaletteFile ReadPaletteText(std::string_view text);

}  // namespace plenthor::core
