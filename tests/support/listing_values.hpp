// Reads the byte values back out of a listing's ".db" lines, to compare them with expected bytes.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace plenthor::testing {

inline std::vector<std::uint8_t> ListingBytes(const std::string& listing) {
  std::vector<std::uint8_t> bytes;
  std::istringstream lines(listing);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("  .db ", 0) != 0) continue;
    std::istringstream values(line.substr(6));
    std::string value;
    while (std::getline(values, value, ',')) bytes.push_back(static_cast<std::uint8_t>(std::stoul(value.substr(1), nullptr, 16)));
  }
  return bytes;
}

}  // namespace plenthor::testing
