// Greedy sharing: the cells' distinct colour sets, largest first, each going to the palette it adds
// the fewest colours to. Large sets placed first leave the small ones room to fit in.
#include "core/palette_finding.hpp"

#include <algorithm>
#include <bit>
#include <unordered_set>

namespace plenthor::core {
namespace {

bool Within(ColourSet set, ColourSet palette) { return (set & ~palette) == 0; }

struct DistinctSet {
  ColourSet colours;
  std::size_t first_cell;
};

std::vector<DistinctSet> DistinctSets(std::span<const ColourSet> cells) {
  std::vector<DistinctSet> sets;
  std::unordered_set<ColourSet> seen;
  for (std::size_t cell = 0; cell < cells.size(); ++cell) {
    if (!seen.insert(cells[cell]).second) continue;
    sets.push_back({cells[cell], cell});
  }
  std::stable_sort(sets.begin(), sets.end(), [](const DistinctSet& a, const DistinctSet& b) {
    return std::popcount(a.colours) > std::popcount(b.colours);
  });
  return sets;
}

}  // namespace

std::optional<FoundPalettes> FindPalettes(std::span<const ColourSet> cells, std::span<const std::uint8_t> first_use,
                                          std::size_t& misfit) {
  std::array<ColourSet, 2> palettes{0, 0};
  ColourSet all = 0;
  for (const ColourSet cell : cells) all |= cell;
  if (std::popcount(all) <= static_cast<int>(kMaxPaletteColours)) {
    palettes[0] = all;
  } else {
    for (const DistinctSet& set : DistinctSets(cells)) {
      if (Within(set.colours, palettes[0]) || Within(set.colours, palettes[1])) continue;
      std::optional<std::size_t> best;
      int best_added = 0;
      for (std::size_t palette = 0; palette < palettes.size(); ++palette) {
        if (std::popcount(palettes[palette] | set.colours) > static_cast<int>(kMaxPaletteColours)) continue;
        const int added = std::popcount(set.colours & ~palettes[palette]);
        if (!best || added < best_added) {
          best = palette;
          best_added = added;
        }
      }
      if (!best) {
        misfit = set.first_cell;
        return std::nullopt;
      }
      palettes[*best] |= set.colours;
    }
  }
  FoundPalettes found;
  for (std::size_t palette = 0; palette < palettes.size(); ++palette) {
    for (const std::uint8_t colour : first_use) {
      if ((palettes[palette] >> colour & 1) != 0) found.colours[palette].push_back(colour);
    }
  }
  found.cell_palette.reserve(cells.size());
  for (const ColourSet cell : cells) found.cell_palette.push_back(Within(cell, palettes[0]) ? 0 : 1);
  return found;
}

}  // namespace plenthor::core
