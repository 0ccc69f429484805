// A drawn colour to the console's colour value: each channel must be near one of its levels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/console_format.hpp"
#include "core/console_system.hpp"
#include "core/hex_digits.hpp"
#include "core/rgb_image.hpp"

namespace plenthor::core {

// How far a channel may stand from a level (0, 85, 170 or 255 on the Master System): room for a
// picture saved through a colour profile. The Game Gear's levels are 17 apart, so every channel is
// within this of one.
inline constexpr int kChannelTolerance = 8;

constexpr std::optional<ColourValue> ConsoleColourOf(Rgb colour, const ConsoleSystem& system = kMasterSystem) {
  const int step = system.Step();
  int value = 0;
  int shift = 0;
  for (const int channel : {int{colour.red}, int{colour.green}, int{colour.blue}}) {
    const int level = NearestLevel(channel, step);
    const int distance = channel - level * step;
    if (distance > kChannelTolerance || distance < -kChannelTolerance) return std::nullopt;
    value |= level << shift;
    shift += system.channel_bits;
  }
  return static_cast<ColourValue>(value);
}

// "RRGGBB" (six hex digits, a leading '#' allowed) as the system's colour it is near; nothing for
// other text or a colour the system does not show.
constexpr std::optional<ColourValue> ConsoleColourOfText(std::string_view text,
                                                         const ConsoleSystem& system = kMasterSystem) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6) return std::nullopt;
  int channels[3] = {};
  for (std::size_t digit = 0; digit < text.size(); ++digit) {
    const int value = HexDigitValue(static_cast<std::uint8_t>(text[digit]));
    if (value < 0) return std::nullopt;
    channels[digit / 2] = channels[digit / 2] * 16 + value;
  }
  return ConsoleColourOf({static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
                          static_cast<std::uint8_t>(channels[2])},
                         system);
}

// "#RRGGBB", the way messages name a colour.
inline std::string ColourText(Rgb colour) {
  std::string text = "#";
  for (const std::uint8_t channel : {colour.red, colour.green, colour.blue}) {
    text += kUpperHexDigits[channel >> 4];
    text += kUpperHexDigits[channel & 0xF];
  }
  return text;
}

}  // namespace plenthor::core
