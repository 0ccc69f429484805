// The colours a level uses, shared out into the console's two palettes of 16 so that every tile
// draws from one of them.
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

// `cells`: each cell's colours; `first_use`: every colour once, in the order the cells first use
// them, which is the order each palette lists them in. Returns nothing when some cell fits
// neither palette, and sets `misfit` to the first such cell.
std::optional<FoundPalettes> FindPalettes(std::span<const ColourSet> cells, std::span<const std::uint8_t> first_use,
                                          std::size_t& misfit);

}  // namespace plenthor::core
