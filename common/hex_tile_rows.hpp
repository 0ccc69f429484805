// Reading hex text tile files: one hex digit per pixel, 8 pixels per planar row.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "core/planar_row.hpp"
#include "runtime/input_file.hpp"

namespace plenthor::common {

// Whole rows of 8 pixels in a tile file of `file_length` bytes; the bytes after them are never read.
constexpr std::uint64_t HexTileRowCount(std::uint64_t file_length) { return file_length / core::kTileSide; }

// Receives packed planar rows, 4 bytes each, a batch at a time.
using PlanarRowsWriter = std::function<void(std::span<const std::uint8_t> rows)>;

// The next `row_count` rows, each 8 characters converted with HexToInt and packed as PackPlanarRow
// does, read and packed a block at a time. A failure comes as if the characters were converted one
// at a time in order, after every row before it has been handed to `take`: HexToInt's error for the
// first character that is no digit, naming the file and the character's byte (counted from where
// reading started), or a failed read, whichever comes first.
void ReadPlanarRows(runtime::InputFile& tile_file, std::uint64_t row_count, const PlanarRowsWriter& take);

}  // namespace plenthor::common
