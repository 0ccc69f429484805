// The colours a level uses, shared out into the console's two palettes of 16 so that every tile
// draws from one of them: an exact search, so a level is refused only when no split exists.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace plenthor::core {

// A set of the console's 64 colours, bit N for colour value N.
using ColourSet = std::uint64_t;

inline constexpr std::size_t kMaxPaletteColours = 16;

struct FoundPalettes {
  // Colour values in each palette; the second is empty when the first holds them all.
  std::array<std::vector<std::uint8_t>, 2> colours;
  std::vector<std::uint8_t> cell_palette;  // 0 or 1 for each cell
};

struct PaletteSearch {
  std::optional<FoundPalettes> found;
  // When nothing is found: a cell whose colours fit neither palette of the split that placed
  // the most distinct colour sets before it failed.
  std::size_t misfit = 0;
};

struct PaletteRequest {
  std::span<const ColourSet> cells;         // each cell's colours (the shared colour left out)
  std::span<const std::uint8_t> first_use;  // every colour once, in the order the palettes list them
  // A colour both palettes hold at entry 0 (the background), taking one place of each; none: 16 free.
  std::optional<std::uint8_t> shared;
};

// Each cell's colours must fit in one palette; with more than 16 colours the distinct colour sets
// are assigned to the two palettes by a depth-first search that drops sets within others, places
// forced sets first and remembers splits already found to fail.
PaletteSearch FindPalettes(const PaletteRequest& request);

}  // namespace plenthor::core
