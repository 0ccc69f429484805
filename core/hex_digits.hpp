// Hexadecimal digits both ways: values by table, for converting text files a block at a time, and
// the upper-case characters that listings and messages write.
#pragma once

#include <array>
#include <cstdint>

namespace plenthor::core {

// The value of each character as a hexadecimal digit, either case; -1 for every other character.
inline constexpr std::array<std::int8_t, 256> kHexDigitValues = [] {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (int digit = 0; digit < 10; ++digit) values['0' + digit] = static_cast<std::int8_t>(digit);
  for (int digit = 0; digit < 6; ++digit) {
    values['A' + digit] = static_cast<std::int8_t>(10 + digit);
    values['a' + digit] = static_cast<std::int8_t>(10 + digit);
  }
  return values;
}();

constexpr int HexDigitValue(std::uint8_t character) { return kHexDigitValues[character]; }

// The character of each digit value 0 to 15.
inline constexpr char kUpperHexDigits[] = "0123456789ABCDEF";

}  // namespace plenthor::core
