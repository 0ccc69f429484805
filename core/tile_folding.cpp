// One hash look-up a cell: each cell is keyed by the least of its four orientations, so a tile and
// its mirror images share a key and no cell is compared with every earlier tile.
#include "core/tile_folding.hpp"

namespace plenthor::core {
namespace {

std::string Oriented(const TilePixels& cell, unsigned turn) {
  std::string bytes(kTilePixels, '\0');
  for (std::size_t y = 0; y < kTileSide; ++y) {
    const std::size_t from_y = (turn & 2) != 0 ? MirrorIndex(y) : y;
    for (std::size_t x = 0; x < kTileSide; ++x) {
      const std::size_t from_x = (turn & 1) != 0 ? MirrorIndex(x) : x;
      bytes[y * kTileSide + x] = static_cast<char>(cell[from_y * kTileSide + from_x]);
    }
  }
  return bytes;
}

}  // namespace

TileFolder::Canonical TileFolder::CanonicalOf(const TilePixels& cell) const {
  Canonical least{Oriented(cell, 0), 0};
  if (!flips_) return least;
  for (unsigned turn = 1; turn < 4; ++turn) {
    std::string bytes = Oriented(cell, turn);
    if (bytes < least.key) least = {std::move(bytes), turn};
  }
  return least;
}

FoldedCell TileFolder::Find(const TilePixels& cell) const {
  const Canonical canonical = CanonicalOf(cell);
  const auto found = known_.find(canonical.key);
  if (found == known_.end()) return {static_cast<std::uint32_t>(tiles_.size()), false, false, true};
  // Tile turned by its turn gives the key, and so does the cell by its own: the cell is the tile
  // turned by both. A cell equal to the tile has the tile's own turn, so it needs no flip.
  const unsigned turn = found->second.turn ^ canonical.turn;
  return {found->second.tile, (turn & 1) != 0, (turn & 2) != 0, false};
}

FoldedCell TileFolder::Fold(const TilePixels& cell) {
  const FoldedCell folded = Find(cell);
  if (folded.new_tile) {
    Canonical canonical = CanonicalOf(cell);
    known_.emplace(std::move(canonical.key), Known{folded.tile, canonical.turn});
    tiles_.push_back(cell);
  }
  return folded;
}

void TileFolder::Keep(const TilePixels& tile) {
  Canonical canonical = CanonicalOf(tile);
  known_.emplace(std::move(canonical.key), Known{static_cast<std::uint32_t>(tiles_.size()), canonical.turn});
  tiles_.push_back(tile);
}

}  // namespace plenthor::core
