// plenthor-cycles: the console routines' cost in Z80 cycles per byte, counted cycle by cycle under
// z80ex, over the encoded sets named on the command line (BASE of BASE.ctil, .cmtl and .cmp).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/listing_reader.hpp"
#include "core/plane_rle_decoder.hpp"
#include "tests/console/z80_machine.hpp"

namespace {

using plenthor::testing::CallResult;
using plenthor::testing::Z80Machine;

constexpr std::uint16_t kStreamAt = 0x4000;
constexpr std::uint16_t kIndexAt = 0x4000;
constexpr std::uint16_t kGroupsAt = 0xC000;
constexpr std::size_t kNameTableRows = 28;
constexpr std::size_t kMostGroupRowsDrawn = 7;

struct Cost {
  std::uint64_t bytes = 0;
  std::uint64_t cycles = 0;
};

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error(path + ": cannot be read");
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void Place(Z80Machine& machine, std::uint16_t at, const std::vector<std::uint8_t>& bytes) {
  if (at + bytes.size() > 0xC000) throw std::runtime_error("a stream too long for the test machine");
  std::copy(bytes.begin(), bytes.end(), machine.memory().begin() + at);
}

std::uint64_t Cycles(const CallResult& call, const std::string& routine) {
  if (!call.finished) throw std::runtime_error(routine + " did not return");
  return call.cycles;
}

void Print(const std::string& set, const std::string& routine, const Cost& cost) {
  std::printf("%-28s %-20s %8llu bytes %10llu cycles %7.1f cycles a byte\n", set.c_str(), routine.c_str(),
              static_cast<unsigned long long>(cost.bytes), static_cast<unsigned long long>(cost.cycles),
              cost.bytes ? static_cast<double>(cost.cycles) / static_cast<double>(cost.bytes) : 0.0);
}

// Each routine once over the set; the groups stay in RAM for the drawing routines.
std::map<std::string, Cost> Measure(const plenthor::testing::RoutineImage& routines, const std::string& base) {
  using plenthor::core::DataListingKind;
  const auto tiles = plenthor::core::ReadDataListing(ReadText(base + ".ctil"), DataListingKind::Tile).values;
  const auto groups = plenthor::core::ReadDataListing(ReadText(base + ".cmtl"), DataListingKind::Map).values;
  const auto index = plenthor::core::ReadSectionListing(ReadText(base + ".cmp")).values;
  std::map<std::string, Cost> costs;
  Z80Machine machine(routines);

  Place(machine, kStreamAt, tiles);
  const CallResult loaded = machine.Call("PlenthorLoadTiles", {.de = 0, .hl = kStreamAt}, false);
  costs["PlenthorLoadTiles"] = {loaded.data_writes.size(), Cycles(loaded, "PlenthorLoadTiles")};

  Place(machine, kStreamAt, groups);
  const CallResult unpacked = machine.Call("PlenthorLoadGroups", {.de = kGroupsAt, .hl = kStreamAt}, false);
  costs["PlenthorLoadGroups"] = {plenthor::core::DecodedLength(groups, 2), Cycles(unpacked, "PlenthorLoadGroups")};

  Place(machine, kIndexAt, index);
  const std::size_t group_rows = index.size() / 8;
  for (std::size_t first = 0; first < group_rows; first += kMostGroupRowsDrawn) {
    const std::size_t rows = std::min(kMostGroupRowsDrawn, group_rows - first);
    const CallResult drawn = machine.Call(
        "PlenthorDrawMap",
        {.bc = static_cast<std::uint16_t>(rows << 8), .de = kGroupsAt, .hl = static_cast<std::uint16_t>(kIndexAt + first * 8)},
        false);
    costs["PlenthorDrawMap"].bytes += drawn.data_writes.size();
    costs["PlenthorDrawMap"].cycles += Cycles(drawn, "PlenthorDrawMap");
  }
  for (std::size_t row = 0; row < group_rows * 4; ++row) {
    const auto name_row = static_cast<std::uint16_t>(row % kNameTableRows);
    const CallResult drawn = machine.Call(
        "PlenthorDrawRow",
        {.bc = static_cast<std::uint16_t>(name_row << 8 | row % 4), .de = kGroupsAt,
         .hl = static_cast<std::uint16_t>(kIndexAt + row / 4 * 8)},
        false);
    costs["PlenthorDrawRow"].bytes += drawn.data_writes.size();
    costs["PlenthorDrawRow"].cycles += Cycles(drawn, "PlenthorDrawRow");
  }
  return costs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: plenthor-cycles BASE...  (BASE.ctil, BASE.cmtl and BASE.cmp, encoded)\n");
    return 2;
  }
  const plenthor::testing::RoutineImage routines = plenthor::testing::LoadRoutineImage();
  if (routines.bytes.empty()) {
    std::fprintf(stderr, "plenthor-cycles: the routines were not assembled with the build\n");
    return 1;
  }
  std::map<std::string, Cost> totals;
  try {
    for (int i = 1; i < argc; ++i) {
      for (const auto& [routine, cost] : Measure(routines, argv[i])) {
        Print(argv[i], routine, cost);
        totals[routine].bytes += cost.bytes;
        totals[routine].cycles += cost.cycles;
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "plenthor-cycles: %s\n", error.what());
    return 1;
  }
  for (const auto& [routine, cost] : totals) Print("all sets", routine, cost);
  return 0;
}
