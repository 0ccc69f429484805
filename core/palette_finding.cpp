// The split of the colours is searched over the distinct colour sets of the cells. A set within
// another goes wherever that one goes, so only the largest sets are placed; a set that fits one
// palette alone is placed there at once; of the rest the set with the most colours still to add
// is tried first in the palette it adds fewer to. Each palette pair found to fail is remembered,
// since what remains to be placed depends on the pair alone.
#include "core/palette_finding.hpp"

#include <algorithm>
#include <bit>
#include <unordered_set>
#include <utility>

namespace plenthor::core {
namespace {

bool Within(ColourSet set, ColourSet palette) { return (set & ~palette) == 0; }
int Count(ColourSet set) { return std::popcount(set); }

struct DistinctSet {
  ColourSet colours;
  std::size_t first_cell;
};

// The distinct non-empty sets that lie within no other, largest first.
std::vector<DistinctSet> LargestSets(std::span<const ColourSet> cells) {
  std::vector<DistinctSet> sets;
  std::unordered_set<ColourSet> seen;
  for (std::size_t cell = 0; cell < cells.size(); ++cell) {
    if (cells[cell] != 0 && seen.insert(cells[cell]).second) sets.push_back({cells[cell], cell});
  }
  std::stable_sort(sets.begin(), sets.end(),
                   [](const DistinctSet& a, const DistinctSet& b) { return Count(a.colours) > Count(b.colours); });
  std::vector<DistinctSet> largest;
  for (const DistinctSet& set : sets) {
    const bool inside = std::any_of(largest.begin(), largest.end(),
                                    [&](const DistinctSet& kept) { return Within(set.colours, kept.colours); });
    if (!inside) largest.push_back(set);
  }
  return largest;
}

using Pair = std::array<ColourSet, 2>;

struct PairHash {
  std::size_t operator()(const Pair& pair) const {
    return std::hash<ColourSet>{}(pair[0] * 0x9E3779B97F4A7C15ULL ^ pair[1]);
  }
};

class SplitSearch {
 public:
  SplitSearch(std::vector<DistinctSet> sets, int capacity)
      : sets_(std::move(sets)), capacity_(capacity) {
    for (const DistinctSet& set : sets_) all_ |= set.colours;
  }

  std::optional<Pair> Run() {
    if (Solve({0, 0})) return found_;
    return std::nullopt;
  }

  std::size_t misfit() const { return misfit_; }

 private:
  static Pair Key(const Pair& palettes) { return {std::min(palettes[0], palettes[1]), std::max(palettes[0], palettes[1])}; }
  bool Fits(ColourSet palette, ColourSet set) const { return Count(palette | set) <= capacity_; }

  bool Covered(const Pair& palettes, ColourSet set) const { return Within(set, palettes[0]) || Within(set, palettes[1]); }

  // Keeps the failure of the split that had placed the most sets: its set is the one to name.
  void NoteFailure(const Pair& palettes, const DistinctSet& set) {
    const auto placed = static_cast<std::size_t>(std::count_if(
        sets_.begin(), sets_.end(), [&](const DistinctSet& other) { return Covered(palettes, other.colours); }));
    if (!misfit_placed_ || placed > *misfit_placed_) {
      misfit_placed_ = placed;
      misfit_ = set.first_cell;
    }
  }

  bool Solve(Pair palettes) {
    const Pair start = Key(palettes);
    if (failed_.contains(start)) return false;
    const DistinctSet* branch = nullptr;
    for (bool placed_one = true; placed_one;) {
      placed_one = false;
      branch = nullptr;
      int branch_score = -1;
      for (const DistinctSet& set : sets_) {
        if (Covered(palettes, set.colours)) continue;
        const bool first = Fits(palettes[0], set.colours);
        const bool second = Fits(palettes[1], set.colours);
        if (!first && !second) {
          NoteFailure(palettes, set);
          failed_.insert(start);
          return false;
        }
        if (first != second) {
          palettes[first ? 0 : 1] |= set.colours;
          placed_one = true;
          continue;
        }
        const int score = std::min(Count(set.colours & ~palettes[0]), Count(set.colours & ~palettes[1]));
        if (score > branch_score) {
          branch = &set;
          branch_score = score;
        }
      }
    }
    if (branch == nullptr) {
      found_ = palettes;
      return true;
    }
    // Every colour not yet in a palette still needs a free place in one.
    const int free = 2 * capacity_ - Count(palettes[0]) - Count(palettes[1]);
    if (Count(all_ & ~(palettes[0] | palettes[1])) > free) {
      NoteFailure(palettes, *branch);
      failed_.insert(start);
      return false;
    }
    const int added_first = Count(branch->colours & ~palettes[0]);
    const int added_second = Count(branch->colours & ~palettes[1]);
    const std::size_t order[2] = {added_second < added_first ? 1u : 0u, added_second < added_first ? 0u : 1u};
    for (const std::size_t palette : order) {
      if (palette == order[1] && palettes[0] == palettes[1]) break;  // the same split with the palettes swapped
      Pair next = palettes;
      next[palette] |= branch->colours;
      if (Solve(next)) return true;
    }
    failed_.insert(start);
    return false;
  }

  std::vector<DistinctSet> sets_;
  int capacity_;
  ColourSet all_ = 0;
  Pair found_{0, 0};
  std::unordered_set<Pair, PairHash> failed_;
  std::optional<std::size_t> misfit_placed_;
  std::size_t misfit_ = 0;
};

}  // namespace

PaletteSearch FindPalettes(const PaletteRequest& request) {
  const int capacity = static_cast<int>(kMaxPaletteColours) - (request.shared ? 1 : 0);
  ColourSet all = 0;
  for (const ColourSet cell : request.cells) all |= cell;
  Pair palettes{all, 0};
  PaletteSearch search;
  if (Count(all) > capacity) {
    SplitSearch split(LargestSets(request.cells), capacity);
    const std::optional<Pair> found = split.Run();
    if (!found) {
      search.misfit = split.misfit();
      return search;
    }
    palettes = *found;
  }
  FoundPalettes& found = search.found.emplace();
  for (std::size_t palette = 0; palette < palettes.size(); ++palette) {
    if (palettes[palette] == 0) continue;
    if (request.shared) found.colours[palette].push_back(*request.shared);
    for (const std::uint8_t colour : request.first_use) {
      if ((palettes[palette] >> colour & 1) != 0) found.colours[palette].push_back(colour);
    }
  }
  if (found.colours[0].empty() && request.shared) found.colours[0].push_back(*request.shared);
  found.cell_palette.reserve(request.cells.size());
  for (const ColourSet cell : request.cells) found.cell_palette.push_back(Within(cell, palettes[0]) ? 0 : 1);
  return search;
}

}  // namespace plenthor::core
