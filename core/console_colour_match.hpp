// A drawn colour to the console's 6-bit colour: each channel must be near one of its four levels.
#pragma once

#include <cstdint>
#include <optional>

#include "core/rgb_image.hpp"

namespace plenthor::core {

// How far a channel may stand from 0, 85, 170 or 255: room for a picture saved through a colour profile.
inline constexpr int kChannelTolerance = 8;

constexpr std::optional<std::uint8_t> ConsoleColourOf(Rgb colour) {
  int value = 0;
  int shift = 0;
  for (const int channel : {int{colour.red}, int{colour.green}, int{colour.blue}}) {
    const int level = (channel + 42) / 85;
    const int distance = channel - level * 85;
    if (distance > kChannelTolerance || distance < -kChannelTolerance) return std::nullopt;
    value |= level << shift;
    shift += 2;
  }
  return static_cast<std::uint8_t>(value);
}

}  // namespace plenthor::core
