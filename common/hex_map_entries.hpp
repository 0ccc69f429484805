// Reading hex text map files: four hex digits per 16-bit entry, most significant first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/input_file.hpp"

namespace plenthor::common {

inline constexpr std::size_t kDigitsPerEntry = 4;

// Whole entries in a map file of `file_length` bytes; the bytes after them are never read.
constexpr std::size_t HexMapEntryCount(std::uint64_t file_length) {
  return static_cast<std::size_t>(file_length / kDigitsPerEntry);
}

// The next `entry_count` entries, read a block at a time. An entry with a character that is no
// digit fails with HexToInt2's error, naming the file and the entry's first byte; a failed read
// fails as the read does.
std::vector<std::uint16_t> ReadMapEntries(runtime::InputFile& map_file, std::size_t entry_count);

}  // namespace plenthor::common
