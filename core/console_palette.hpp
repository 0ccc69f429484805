// The console's colours as drawn, and the palette file that lists them in hex.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/console_format.hpp"
#include "core/console_system.hpp"
#include "core/rgb_image.hpp"

namespace plenthor::core {

using Palettes = std::array<Rgb, kColourCount>;

// Each channel's level scaled to 0-255 (on the Master System 0, 85, 170 or 255; on the Game Gear a
// multiple of 17); bits above the three channels are no part of the colour.
constexpr Rgb ConsoleColour(ColourValue value, const ConsoleSystem& system = kMasterSystem) {
  const int bits = system.channel_bits;
  const auto level = [&](int channel) {
    return static_cast<std::uint8_t>(((value >> (channel * bits)) & (system.Levels() - 1)) * system.Step());
  };
  return {level(0), level(1), level(2)};
}

// 16 greys from black to white for the first palette, and the same ramp tinted blue for the second,
// so that the two palettes still tell apart when a set has no palette file.
Palettes GreyRamps();

struct PaletteFile {
  Palettes colours{};
  std::size_t colour_count = 0;  // 16 or 32; with 16, the second palette is the tinted ramp
  // The file's colour values, the bits above the three channels cleared; the first `colour_count`
  // are the file's.
  std::array<ColourValue, kColourCount> values{};
};

// A palette file's hex text: the system's digits per colour (two for a byte, four for a word), 16
// or 32 colours, nothing else. A character that is no hex digit, or another length, raises
// TextError; a length that fits the other system only says so.
PaletteFile ReadPaletteText(std::string_view text, const ConsoleSystem& system = kMasterSystem);

// The colour values as a palette file holds them: the system's digits per colour, upper case.
std::string PaletteText(std::span<const ColourValue> values, const ConsoleSystem& system);

// The colour values as colour RAM takes them: the system's bytes per colour, the low byte first.
std::vector<std::uint8_t> ColourRamBytes(std::span<const ColourValue> values, const ConsoleSystem& system);

}  // namespace plenthor::core
