// The colours a level uses, shared out into the console's two palettes of 16 so that every tile
// draws from one of them: an exact search, so a level is refused only when no split exists.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/console_format.hpp"

namespace plenthor::core {

// A set of at most 64 colours, bit N for colour N (a level numbers its colours in order of first use).
using ColourSet = std::uint64_t;

struct FoundPalettes {
  // Colour values in each palette; the second is empty when the first holds them all.
  std::array<std::vector<std::uint8_t>, kPaletteCount> colours;
  std::vector<std::uint8_t> cell_palette;  // 0 or 1 for each cell
};

struct PaletteSearch {
  std::optional<FoundPalettes> found;
  // When nothing is found: a cell whose colours fit neither palette when the largest colour sets
  // are placed first, each where it adds the fewest colours.
  std::size_t misfit = 0;
};

struct PaletteRequest {
  std::span<const ColourSet> cells;         // each cell's colours (the shared colour left out)
  std::span<const std::uint8_t> first_use;  // every colour once, in the order the palettes list them
  // A colour both palettes hold at entry 0 (the background), taking one place of each; none: 16 free.
  std::optional<std::uint8_t> shared;
};

// Each cell's colours must fit in one palette. With more than the room of one palette, every split
// of the colours is searched (pruned by the colours that share a tile and by the room each side
// still has), so nothing is returned only when no split exists.
PaletteSearch FindPalettes(const PaletteRequest& request);

}  // namespace plenthor::core
