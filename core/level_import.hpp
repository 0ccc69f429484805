// A drawn level turned into the export set's content: distinct tiles, map entries and palettes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/console_system.hpp"
#include "core/level_picture.hpp"
#include "core/tile_folding.hpp"

namespace plenthor::core {

// Past this many tiles the tile data reaches into video memory a game usually gives the map and sprites.
inline constexpr std::size_t kRoomyTiles = 448;

struct ImportSettings {
  ConsoleSystem system = kMasterSystem;  // the colours a pixel may have, and the values the palette holds
  bool flips = true;  // a mirror image of an earlier tile reuses it with flip bits
  // An earlier set to start from: its tiles keep their numbers, its palette (16 or 32 colour
  // values) its colours.
  std::vector<TilePixels> earlier_tiles;
  std::optional<std::vector<ColourValue>> earlier_palette;
  bool no_new_tiles = false;  // a cell that needs a tile not among the earlier ones is refused
  // The colour value of transparent pixels, blank cells and padding: entry 0 of each palette
  // whenever the level has any of them.
  ColourValue background = 0;
};

struct ImportedLevel {
  std::vector<TilePixels> tiles;        // the earlier tiles first, then those this level added
  std::vector<std::uint16_t> entries;   // 32 per row
  std::vector<ColourValue> palette;     // 16 or 32 colour values
  std::size_t added_tiles = 0;
  std::size_t repeats = 0;              // cells that reuse a tile
  std::size_t flipped_repeats = 0;      // ... with a flip
  std::size_t colours = 0;              // distinct colours the level uses
  std::size_t palettes = 1;
  std::size_t added_rows = 0;     // rows of background tiles added at the bottom: whole rows of groups
  std::size_t added_columns = 0;  // columns of background tiles added at the right: 256 pixels across
};

// A level that cannot be imported; the text names the place (pixel, cell, palette entry).
class LevelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A picture of whole 8 x 8 tiles at most 256 pixels wide is padded at the right and the bottom with
// background tiles to 256 pixels and whole rows of 4 x 4 groups; only the pixels it draws are checked.
ImportedLevel ImportLevel(const LevelPicture& picture, const ImportSettings& settings);

// "cell (column, row)" of cell number `cell`, the way errors name a cell.
std::string CellName(std::size_t cell);

}  // namespace plenthor::core
