// Cells of 8 x 8 colour numbers folded into distinct tiles: a repeat, or a mirror image of an
// earlier tile, reuses that tile's number with the flips that turn it into the cell.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/level_picture.hpp"

namespace plenthor::core {

// Colour numbers 0-15, row by row.
using TilePixels = std::array<std::uint8_t, kTilePixels>;

struct FoldedCell {
  std::uint32_t tile = 0;
  bool horizontal_flip = false;  // the cell is the tile mirrored left to right
  bool vertical_flip = false;    // ... top to bottom
  bool new_tile = false;
};

class TileFolder {
 public:
  explicit TileFolder(bool flips) : flips_(flips) {}

  // The tile the cell is, or would be: an earlier one (with flips), else the next number. Only
  // Fold adds it.
  FoldedCell Find(const TilePixels& cell) const;
  FoldedCell Fold(const TilePixels& cell);
  // Takes an earlier set's tile under the next number, even when it repeats one before it.
  void Keep(const TilePixels& tile);

  const std::vector<TilePixels>& tiles() const { return tiles_; }

 private:
  struct Canonical {
    std::string key;    // the least of the cell's orientations, as bytes
    unsigned turn = 0;  // the orientation that gives it: bit 0 across, bit 1 down
  };
  Canonical CanonicalOf(const TilePixels& cell) const;

  struct Known {
    std::uint32_t tile;
    unsigned turn;
  };
  bool flips_;
  std::vector<TilePixels> tiles_;
  std::unordered_map<std::string, Known> known_;
};

}  // namespace plenthor::core
