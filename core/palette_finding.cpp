// The split of the colours is searched for over the colours rather than the tiles: which colours
// the first palette leaves out and which the second does. Two colours that share a tile cannot be
// left out of different palettes, and each palette leaves out all colours but its room; a split
// exists exactly when such two sets of colours do. The tiles' colour sets only give which colours
// touch, so 512 tiles cost no more than 32 colours do.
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
using Colours = std::uint32_t;  // a set of the level's colours, bit N for the Nth colour first used

// A split is two sets of colours each palette leaves out: `only_first` (in the first palette alone)
// and `only_second`, at least `least` colours each (all but a palette's room), and no tile may hold
// a colour of both. The colours are decided in order of first use: in the first palette alone, in
// the second alone, or in both; what is left to decide depends only on which later colours each
// side may still take and on the sides' sizes, so a state found to fail is remembered by those.
class ColourSplit {
 public:
  ColourSplit(std::vector<Colours> touching, int least) : touching_(std::move(touching)), least_(least) {}

  std::optional<Pair> Run() {
    if (!Solve(0, 0, 0, 0, 0)) return std::nullopt;
    return Pair{only_first_, only_second_};
  }

 private:
  struct State {
    std::size_t next;
    Colours barred_first, barred_second;
    int firsts, seconds;
    bool operator==(const State&) const = default;
  };
  struct StateHash {
    std::size_t operator()(const State& state) const {
      const std::uint64_t masks = std::uint64_t{state.barred_first} << 32 | state.barred_second;
      return std::hash<std::uint64_t>{}(masks * 0x9E3779B97F4A7C15ULL ^ state.next << 10 ^
                                        static_cast<std::uint64_t>(state.firsts) << 5 ^
                                        static_cast<std::uint64_t>(state.seconds));
    }
  };

  // `barred_first`: colours that touch a colour of the second palette alone, so cannot be in the
  // first alone; `barred_second` likewise.
  bool Solve(std::size_t next, Colours firsts, Colours seconds, Colours barred_first, Colours barred_second) {
    const int first_count = std::popcount(firsts);
    const int second_count = std::popcount(seconds);
    if (first_count >= least_ && second_count >= least_) {
      only_first_ = firsts;
      only_second_ = seconds;
      return true;
    }
    if (next == touching_.size()) return false;
    const Colours later = ~Colours{0} << next;
    const int first_room = std::popcount(later & ~barred_first);
    const int second_room = std::popcount(later & ~barred_second);
    const int either_room = std::popcount(later & ~(barred_first & barred_second));
    const int first_needed = std::max(0, least_ - first_count);
    const int second_needed = std::max(0, least_ - second_count);
    if (first_room < first_needed || second_room < second_needed || either_room < first_needed + second_needed) {
      return false;
    }
    const State state{next, barred_first & later, barred_second & later, std::min(first_count, least_),
                      std::min(second_count, least_)};
    if (failed_.contains(state)) return false;
    const Colours colour = Colours{1} << next;
    // The first colour to be left out of a palette is left out of the second: which is which does
    // not matter, and so the colours used first land in the first palette.
    if ((barred_first & colour) == 0 &&
        Solve(next + 1, firsts | colour, seconds, barred_first, barred_second | touching_[next])) {
      return true;
    }
    if (firsts != 0 && (barred_second & colour) == 0 &&
        Solve(next + 1, firsts, seconds | colour, barred_first | touching_[next], barred_second)) {
      return true;
    }
    if (Solve(next + 1, firsts, seconds, barred_first, barred_second)) return true;
    failed_.insert(state);
    return false;
  }

  std::vector<Colours> touching_;  // for each colour, the colours that share a tile with it
  int least_;
  Colours only_first_ = 0;
  Colours only_second_ = 0;
  std::unordered_set<State, StateHash> failed_;
};

// With no split at all, the tile to name: the first that fits neither palette when the largest
// sets are placed first, each where it adds the fewest colours.
std::size_t GreedyMisfit(const std::vector<DistinctSet>& sets, int capacity) {
  Pair palettes{0, 0};
  for (const DistinctSet& set : sets) {
    if (Within(set.colours, palettes[0]) || Within(set.colours, palettes[1])) continue;
    const int added[2] = {Count(set.colours & ~palettes[0]), Count(set.colours & ~palettes[1])};
    const bool fits[2] = {Count(palettes[0] | set.colours) <= capacity, Count(palettes[1] | set.colours) <= capacity};
    if (!fits[0] && !fits[1]) return set.first_cell;
    const std::size_t palette = !fits[0] || (fits[1] && added[1] < added[0]) ? 1 : 0;
    palettes[palette] |= set.colours;
  }
  return sets.empty() ? 0 : sets.front().first_cell;
}

// The palettes' colours of a split: each set goes to the first palette when it holds no colour
// the first leaves out, and each palette holds just the colours of its sets.
Pair PalettesOf(const std::vector<DistinctSet>& sets, ColourSet only_second) {
  Pair palettes{0, 0};
  for (const DistinctSet& set : sets) palettes[(set.colours & only_second) == 0 ? 0 : 1] |= set.colours;
  return palettes;
}

std::optional<Pair> SplitColours(const std::vector<DistinctSet>& sets, std::span<const std::uint8_t> first_use,
                                 int capacity) {
  std::array<int, 64> order{};
  for (std::size_t at = 0; at < first_use.size(); ++at) order[first_use[at]] = static_cast<int>(at);
  std::vector<Colours> touching(first_use.size(), 0);
  const auto local = [&](ColourSet set) {
    Colours colours = 0;
    for (; set != 0; set &= set - 1) colours |= Colours{1} << order[static_cast<std::size_t>(std::countr_zero(set))];
    return colours;
  };
  for (const DistinctSet& set : sets) {
    const Colours colours = local(set.colours);
    for (Colours left = colours; left != 0; left &= left - 1) {
      touching[static_cast<std::size_t>(std::countr_zero(left))] |= colours;
    }
  }
  const int least = static_cast<int>(first_use.size()) - capacity;
  const std::optional<Pair> found = ColourSplit(std::move(touching), least).Run();
  if (!found) return std::nullopt;
  ColourSet only_second = 0;
  for (std::size_t at = 0; at < first_use.size(); ++at) {
    if (((*found)[1] >> at & 1) != 0) only_second |= ColourSet{1} << first_use[at];
  }
  return PalettesOf(sets, only_second);
}

}  // namespace

PaletteSearch FindPalettes(const PaletteRequest& request) {
  const int capacity = static_cast<int>(kPaletteColours) - (request.shared ? 1 : 0);
  ColourSet all = 0;
  for (const ColourSet cell : request.cells) all |= cell;
  Pair palettes{all, 0};
  PaletteSearch search;
  if (Count(all) > capacity) {
    const std::vector<DistinctSet> sets = LargestSets(request.cells);
    const std::optional<Pair> found = SplitColours(sets, request.first_use, capacity);
    if (!found) {
      search.misfit = GreedyMisfit(sets, capacity);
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
