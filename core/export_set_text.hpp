// The export set's hex text of tiles and map entries, as import writes it and encode reads it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/tile_folding.hpp"

namespace plenthor::core {

// One upper-case hex digit a pixel, 64 a tile, rows top to bottom.
std::string TileText(std::span<const TilePixels> tiles);
// Four digits an entry, the most significant first.
std::string MapText(std::span<const std::uint16_t> entries);

}  // namespace plenthor::core
