// Byte sequences written as hex pairs in tests: "02 55 00".
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace plenthor::testing {

inline std::vector<std::uint8_t> HexBytes(const std::string& text) {
  std::vector<std::uint8_t> bytes;
  std::istringstream in(text);
  unsigned value = 0;
  while (in >> std::hex >> value) bytes.push_back(static_cast<std::uint8_t>(value));
  return bytes;
}

// `count` copies of `pattern`, concatenated.
inline std::vector<std::uint8_t> Repeat(const std::vector<std::uint8_t>& pattern, std::size_t count) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < count; ++i) bytes.insert(bytes.end(), pattern.begin(), pattern.end());
  return bytes;
}

}  // namespace plenthor::testing
