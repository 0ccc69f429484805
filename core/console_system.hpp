// The consoles a set is made for, and how each holds a colour: the levels of a channel and the word
// its colour RAM takes, which the .pal text writes in hex.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/console_format.hpp"

namespace plenthor::core {

// A colour as the console's colour RAM holds it: red in the lowest bits, then green, then blue,
// `channel_bits` each (%00BBGGRR on the Master System, $0BGR on the Game Gear).
using ColourValue = std::uint16_t;

struct ConsoleSystem {
  std::string_view name;  // as --system takes it
  std::string_view title;
  int channel_bits = 2;
  std::size_t colour_bytes = 1;  // a colour's size in colour RAM; the .pal text gives two digits a byte

  constexpr int Levels() const { return 1 << channel_bits; }
  // A level n draws as n x Step(): 85 or 17, so the top level is 255.
  constexpr int Step() const { return kChannelTop / (Levels() - 1); }
  constexpr std::size_t HexDigits() const { return 2 * colour_bytes; }
  // One past the highest colour value: a table indexed by value has this many places.
  constexpr std::size_t ValueCount() const { return std::size_t{1} << (3 * channel_bits); }
  friend constexpr bool operator==(const ConsoleSystem& a, const ConsoleSystem& b) { return a.name == b.name; }
};

inline constexpr ConsoleSystem kMasterSystem{"sms", "Master System", 2, 1};
inline constexpr ConsoleSystem kGameGear{"gg", "Game Gear", 4, 2};

}  // namespace plenthor::core
