// The export set's hex text of tiles and map entries, as encode and preview read it back.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/tile_folding.hpp"

namespace plenthor::core {

// One upper-case hex digit a pixel, 64 a tile, rows top to bottom.
std::string TileText(std::span<const TilePixels> tiles);
// Four digits an entry, the most significant first.
std::string MapText(std::span<const std::uint16_t> entries);

// A tile file's text back into tiles; a character that is no hex digit, or a length that is no
// whole number of tiles, raises TextError.
std::vector<TilePixels> ReadTileText(std::string_view text);

}  // namespace plenthor::core
