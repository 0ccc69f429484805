// Reading hex text tile files: one hex digit per pixel, 8 pixels per planar row.
#pragma once

#include <cstdint>

#include "core/planar_row.hpp"
#include "runtime/input_file.hpp"

namespace plenthor::app {

// Whole rows of 8 pixels in a tile file of `file_length` bytes; the bytes after them are never read.
constexpr std::uint64_t HexTileRowCount(std::uint64_t file_length) { return file_length / core::kPixelsPerRow; }

// Reads the next 8 characters, converting each with HexToInt, and packs them into a planar row.
core::PlanarRow ReadPlanarRow(runtime::InputFile& tile_file);

}  // namespace plenthor::app
