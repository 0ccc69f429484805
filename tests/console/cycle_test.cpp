// Plenthor's routines run cycle by cycle under z80ex: the bytes they leave in video memory and RAM
// against the streams' own decoding, the spacing of their writes to the data port, and the
// interrupt state they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "common/hex_tile_rows.hpp"
#include "core/planar_row.hpp"
#include "core/plane_rle.hpp"
#include "core/plane_rle_decoder.hpp"
#include "tests/console/z80_machine.hpp"

namespace plenthor::testing {
namespace {

constexpr std::uint16_t kStreamAt = 0x4000;
constexpr std::uint16_t kGroupsAt = 0xC000;
constexpr std::uint16_t kIndexAt = 0x9000;
constexpr std::uint8_t kUntouched = 0xEE;
constexpr std::uint16_t kNameTable = 0x3800;
// The least distance between two writes to the data port while the picture shows.
constexpr std::uint64_t kDisplayOnSpacing = 26;
constexpr std::uint16_t kKeptIx = 0x5A5A;

// A small fixed generator, so the same cases run everywhere.
class Bytes {
 public:
  explicit Bytes(std::uint32_t seed) : state_(seed) {}
  std::uint8_t Next() {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<std::uint8_t>(state_ >> 16);
  }

 private:
  std::uint32_t state_;
};

enum class Art {
  kEveryBlockLength,  // runs of 1 to 127, literals of 1 to 127 and more, all-zero stretches
  kNoise,             // literals of 127 and their remainders
  kExampleSet,        // examples/level.til, whatever the tile count asked
};

// examples/level.til's planar rows, read as encode reads a tile file.
std::vector<std::uint8_t> ExampleSetBytes() {
  runtime::InputFile file(PLENTHOR_EXAMPLES_DIR "/level.til");
  std::vector<std::uint8_t> bytes;
  common::ReadPlanarRows(file, common::HexTileRowCount(file.Size()), [&](std::span<const std::uint8_t> rows) {
    bytes.insert(bytes.end(), rows.begin(), rows.end());
  });
  return bytes;
}

// `tiles` tiles as video memory holds them: row by row, the four planes' bytes of a row together.
std::vector<std::uint8_t> TileBytes(std::size_t tiles, Art art) {
  if (art == Art::kExampleSet) return ExampleSetBytes();
  const std::size_t plane_bytes = tiles * 8;
  std::vector<std::uint8_t> planes[4];
  Bytes random(7);
  if (art == Art::kNoise) {
    for (auto& plane : planes) {
      for (std::size_t i = 0; i < plane_bytes; ++i) plane.push_back(random.Next());
    }
  } else {
    // Plane 0: runs of every length from 1 to 127 in turn, each of another byte than the last.
    for (std::size_t length = 1; planes[0].size() < plane_bytes; length = length % 127 + 1) {
      planes[0].insert(planes[0].end(), length, static_cast<std::uint8_t>(planes[0].size() + length));
    }
    // Plane 1: a literal of growing length (rising bytes, no two alike in a row), then a run as long.
    for (std::size_t length = 1; planes[1].size() < plane_bytes; length = length % 127 + 1) {
      for (std::size_t i = 0; i < length; ++i) planes[1].push_back(static_cast<std::uint8_t>(i * 2 + 1));
      planes[1].insert(planes[1].end(), length, 0);
    }
    for (std::size_t i = 0; i < plane_bytes; ++i) planes[2].push_back(i % 300 < 200 ? 0xFF : random.Next());
    planes[3].assign(plane_bytes, 0);
  }
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < plane_bytes; ++i) {
    for (auto& plane : planes) bytes.push_back(plane[i]);
  }
  return bytes;
}

void Place(Z80Machine& machine, std::uint16_t at, const std::vector<std::uint8_t>& bytes) {
  std::copy(bytes.begin(), bytes.end(), machine.memory().begin() + at);
}

std::vector<std::uint8_t> VideoMemory(Z80Machine& machine, std::size_t from, std::size_t size) {
  return {machine.video_memory().begin() + static_cast<std::ptrdiff_t>(from),
          machine.video_memory().begin() + static_cast<std::ptrdiff_t>(from + size)};
}

// Whether every byte of video memory outside `size` bytes from `from` is still kUntouched.
bool OnlyWrote(Z80Machine& machine, std::size_t from, std::size_t size) {
  const auto& memory = machine.video_memory();
  for (std::size_t at = 0; at < memory.size(); ++at) {
    if ((at < from || at >= from + size) && memory[at] != kUntouched) return false;
  }
  return true;
}

// The least distance between two of the call's writes to the data port.
std::uint64_t LeastSpacing(const CallResult& call) {
  std::uint64_t least = UINT64_MAX;
  for (std::size_t i = 1; i < call.data_writes.size(); ++i) {
    least = std::min(least, call.data_writes[i].cycle - call.data_writes[i - 1].cycle);
  }
  return least;
}

class CycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    routines_ = LoadRoutineImage();
    if (routines_.bytes.empty()) GTEST_SKIP() << "the routines were not assembled (binutils-z80)";
  }
  RoutineImage routines_;
};

struct TilesCase {
  const char* name;
  std::size_t tiles;
  Art art;
  std::uint16_t address;  // DE
  bool interrupts_on;     // as the caller leaves them
  const char* routine = "PlenthorLoadTiles";
};
void PrintTo(const TilesCase& test, std::ostream* out) { *out << test.name; }

class LoadTilesTest : public CycleTest, public ::testing::WithParamInterface<TilesCase> {};

TEST_P(LoadTilesTest, VideoMemoryHoldsTheTilesWrittenAtDisplayOnSpacing) {
  const TilesCase& test = GetParam();
  Z80Machine machine(routines_);
  machine.video_memory().fill(kUntouched);
  const std::vector<std::uint8_t> tiles = TileBytes(test.tiles, test.art);
  const std::vector<std::uint8_t> stream = core::CompressPlanes(tiles, 4);
  Place(machine, kStreamAt, stream);

  const CallResult call =
      machine.Call(test.routine, {.de = test.address, .hl = kStreamAt, .ix = kKeptIx}, test.interrupts_on);
  ASSERT_TRUE(call.finished);
  EXPECT_EQ(VideoMemory(machine, test.address, tiles.size()), tiles);
  EXPECT_TRUE(OnlyWrote(machine, test.address, tiles.size()));
  EXPECT_EQ(call.registers.hl, kStreamAt + stream.size()) << "HL ends after the stream";
  EXPECT_EQ(call.registers.ix, kKeptIx);
  EXPECT_GE(LeastSpacing(call), kDisplayOnSpacing);
  EXPECT_FALSE(call.wrote_with_interrupts_on);
  EXPECT_EQ(call.interrupts_on, test.interrupts_on);
}

INSTANTIATE_TEST_SUITE_P(Streams, LoadTilesTest,
                         ::testing::Values(
                             // All of video memory: 512 tiles with blocks of every length.
                             TilesCase{"EveryBlockLength512Tiles", 512, Art::kEveryBlockLength, 0x0000, false},
                             // Called with interrupts on, which it must leave on.
                             TilesCase{"InterruptsOn", 40, Art::kEveryBlockLength, 0x0000, true},
                             // Literals of 127, at an address that is no multiple of 4 and crosses pages.
                             TilesCase{"NoiseAtOddAddress", 30, Art::kNoise, 0x10F3, false},
                             // The last tile of video memory.
                             TilesCase{"LastTile", 1, Art::kNoise, 0x3FE0, true},
                             // No tiles: four planes of nothing but their $00.
                             TilesCase{"NoTiles", 0, Art::kNoise, 0x2000, true},
                             TilesCase{"ExampleSet", 0, Art::kExampleSet, 0x0020, false},
                             // The name for a load while the picture shows.
                             TilesCase{"DisplayOnName", 0, Art::kExampleSet, 0x0020, true, "PlenthorLoadTilesDisplayOn"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GroupsCase {
  const char* name;
  std::size_t groups;
};
void PrintTo(const GroupsCase& test, std::ostream* out) { *out << test.name; }

class LoadGroupsTest : public CycleTest, public ::testing::WithParamInterface<GroupsCase> {};

TEST_P(LoadGroupsTest, RamHoldsTheGroups) {
  const GroupsCase& test = GetParam();
  Z80Machine machine(routines_);
  std::fill(machine.memory().begin() + kGroupsAt, machine.memory().begin() + kGroupsAt + 255 * 32 + 1, kUntouched);
  // Entries as maps hold them: tile numbers with runs of the same, flags in the high bytes.
  std::vector<std::uint8_t> groups;
  Bytes random(3);
  for (std::size_t entry = 0; entry < test.groups * 16; ++entry) {
    const std::uint8_t pick = random.Next();
    groups.push_back(pick < 100 ? 0 : pick < 140 ? static_cast<std::uint8_t>(entry) : random.Next());
    groups.push_back(pick < 200 ? 0 : static_cast<std::uint8_t>(pick & 0x1F));
  }
  const std::vector<std::uint8_t> stream = core::CompressPlanes(groups, 2);
  Place(machine, kStreamAt, stream);

  const CallResult call = machine.Call("PlenthorLoadGroups", {.de = kGroupsAt, .hl = kStreamAt, .ix = kKeptIx}, true);
  ASSERT_TRUE(call.finished);
  const std::vector<std::uint8_t> ram(machine.memory().begin() + kGroupsAt,
                                      machine.memory().begin() + kGroupsAt + static_cast<std::ptrdiff_t>(groups.size()));
  EXPECT_EQ(ram, groups);
  EXPECT_EQ(machine.memory()[kGroupsAt + groups.size()], kUntouched);
  EXPECT_EQ(call.registers.hl, kStreamAt + stream.size());
  EXPECT_EQ(call.registers.ix, kKeptIx);
  EXPECT_TRUE(call.interrupts_on);
}

// Runs and literals of one, which the encoder never writes but the format allows.
TEST_F(CycleTest, BlocksOfOne) {
  {
    // Plane 0: 11, 22, then 33 three times; plane 1: 01 02 03, then 09 twice.
    const std::vector<std::uint8_t> stream = {0x01, 0x11, 0x81, 0x22, 0x03, 0x33, 0x00,
                                              0x83, 0x01, 0x02, 0x03, 0x02, 0x09, 0x00};
    Z80Machine machine(routines_);
    Place(machine, kStreamAt, stream);
    const CallResult call = machine.Call("PlenthorLoadGroups", {.de = kGroupsAt, .hl = kStreamAt}, false);
    ASSERT_TRUE(call.finished);
    EXPECT_EQ(call.registers.hl, kStreamAt + stream.size());
    const auto at = machine.memory().begin() + kGroupsAt;
    EXPECT_EQ(std::vector<std::uint8_t>(at, at + 10),
              (std::vector<std::uint8_t>{0x11, 0x01, 0x22, 0x02, 0x33, 0x03, 0x33, 0x09, 0x33, 0x09}));
  }
  {
    // Plane k: a run of one, a literal of one, a run of one.
    std::vector<std::uint8_t> stream;
    for (std::uint8_t plane = 0; plane < 4; ++plane) {
      const std::uint8_t blocks[] = {0x01, static_cast<std::uint8_t>(0x10 + plane), 0x81,
                                     static_cast<std::uint8_t>(0x20 + plane), 0x01, static_cast<std::uint8_t>(0x30 + plane),
                                     0x00};
      stream.insert(stream.end(), std::begin(blocks), std::end(blocks));
    }
    Z80Machine machine(routines_);
    machine.video_memory().fill(kUntouched);
    Place(machine, kStreamAt, stream);
    const CallResult call = machine.Call("PlenthorLoadTiles", {.de = 0, .hl = kStreamAt}, false);
    ASSERT_TRUE(call.finished);
    EXPECT_EQ(call.registers.hl, kStreamAt + stream.size());
    EXPECT_EQ(VideoMemory(machine, 0, 12), (std::vector<std::uint8_t>{0x10, 0x11, 0x12, 0x13, 0x20, 0x21, 0x22, 0x23,
                                                                      0x30, 0x31, 0x32, 0x33}));
    EXPECT_TRUE(OnlyWrote(machine, 0, 12));
  }
}

// Four planes of short blocks of either kind in any order, a literal after a literal and a run
// after a run included, which the encoder never writes: each block boundary meets the other
// planes' blocks of both kinds, and every plane ends in the same row.
std::vector<std::uint8_t> MixedBlockStream(std::size_t plane_bytes, std::uint32_t seed) {
  Bytes random(seed);
  std::vector<std::uint8_t> stream;
  for (int plane = 0; plane < 4; ++plane) {
    for (std::size_t left = plane_bytes; left > 0;) {
      const std::uint8_t pick = random.Next();
      // Mostly 1 to 4 bytes, now and then up to 127.
      const std::size_t length = std::min<std::size_t>(left, pick < 32 ? random.Next() % 127 + 1 : pick % 4 + 1);
      if (random.Next() < 128) {
        stream.push_back(static_cast<std::uint8_t>(length));
        stream.push_back(random.Next());
      } else {
        stream.push_back(static_cast<std::uint8_t>(0x80 + length));
        for (std::size_t i = 0; i < length; ++i) stream.push_back(random.Next());
      }
      left -= length;
    }
    stream.push_back(0);
  }
  return stream;
}

TEST_F(CycleTest, LoadTilesFollowsEveryChangeOfBlockKind) {
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    const std::vector<std::uint8_t> stream = MixedBlockStream(seed * 200, seed);
    const std::vector<std::uint8_t> tiles = core::DecodePlanes(stream, 4);
    Z80Machine machine(routines_);
    machine.video_memory().fill(kUntouched);
    Place(machine, kStreamAt, stream);
    const CallResult call = machine.Call("PlenthorLoadTiles", {.de = 0x0104, .hl = kStreamAt}, false);
    ASSERT_TRUE(call.finished) << "seed " << seed;
    EXPECT_EQ(VideoMemory(machine, 0x0104, tiles.size()), tiles) << "seed " << seed;
    EXPECT_TRUE(OnlyWrote(machine, 0x0104, tiles.size())) << "seed " << seed;
    EXPECT_EQ(call.registers.hl, kStreamAt + stream.size()) << "seed " << seed;
    EXPECT_GE(LeastSpacing(call), kDisplayOnSpacing) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Streams, LoadGroupsTest,
                         ::testing::Values(GroupsCase{"OneGroup", 1}, GroupsCase{"Many", 248},
                                           GroupsCase{"MostGroups", 255}),
                         [](const auto& info) { return std::string(info.param.name); });

// One block of a plane: a run of `length` copies of a byte, or `length` literal bytes.
struct Block {
  bool literal;
  std::size_t length;
};
using Plane = std::vector<Block>;

// Both planes' blocks as a stream, their bytes made up. With `high_zeros`, two runs of every three
// in the high plane are runs of 0, the commonest block of a map's high bytes, which LoadGroups
// steps over (the low bytes' pass wrote the 0s): over blocks of every length, runs of 0 of each
// length's parity, after one another and next to every other kind of block.
std::vector<std::uint8_t> GroupStream(const Plane& low, const Plane& high, std::uint32_t seed, bool high_zeros = false) {
  Bytes random(seed);
  std::vector<std::uint8_t> stream;
  std::size_t high_runs = 0;
  for (const Plane* plane : {&low, &high}) {
    for (const Block& block : *plane) {
      stream.push_back(static_cast<std::uint8_t>((block.literal ? 0x80 : 0) + block.length));
      if (!block.literal && plane == &high && high_zeros) {
        stream.push_back(high_runs++ % 3 != 2 ? 0 : static_cast<std::uint8_t>(random.Next() | 1));
        continue;
      }
      for (std::size_t i = 0; i < (block.literal ? block.length : 1); ++i) stream.push_back(random.Next());
    }
    stream.push_back(0);
  }
  return stream;
}

// Blocks of each length from `first` to `last` (either way round), of one kind or, with
// `alternate`, a block of each kind for each length.
Plane EveryLength(std::size_t first, std::size_t last, bool literal, bool alternate) {
  Plane plane;
  for (std::size_t length = first;; length += first < last ? 1 : -1) {
    plane.push_back({literal, length});
    if (alternate) plane.push_back({!literal, length});
    if (length == last) break;
  }
  return plane;
}

// Blocks of random kinds, mostly 1 to 8 bytes and now and then up to 127, `entries` bytes in all.
Plane MixedPlane(std::size_t entries, std::uint32_t seed) {
  Bytes random(seed);
  Plane plane;
  for (std::size_t left = entries; left > 0;) {
    const std::uint8_t pick = random.Next();
    const std::size_t length = std::min<std::size_t>(left, pick < 40 ? random.Next() % 127 + 1 : pick % 8 + 1);
    plane.push_back({random.Next() < 128, length});
    left -= length;
  }
  return plane;
}

// Entries as high as RAM at kWideGroupsAt holds, for streams longer than 255 groups.
constexpr std::uint16_t kWideStreamAt = 0x1000;
constexpr std::uint16_t kWideGroupsAt = 0x5000;
constexpr std::uint16_t kWideGroupsEnd = 0xDF00;

// LoadGroups at `address` leaves the stream's decoding there and nothing else changed around it.
void ExpectGroupsAt(const RoutineImage& routines, const std::vector<std::uint8_t>& stream, std::uint16_t address,
                    const std::string& name) {
  const std::vector<std::uint8_t> groups = core::DecodePlanes(stream, 2);
  ASSERT_LE(address + groups.size() + 1, kWideGroupsEnd) << name;
  Z80Machine machine(routines);
  Place(machine, kWideStreamAt, stream);
  std::fill(machine.memory().begin() + kWideGroupsAt, machine.memory().begin() + kWideGroupsEnd, kUntouched);
  const CallResult call = machine.Call("PlenthorLoadGroups", {.de = address, .hl = kWideStreamAt, .ix = kKeptIx}, false);
  ASSERT_TRUE(call.finished) << name;
  const auto at = machine.memory().begin() + address;
  EXPECT_EQ(std::vector<std::uint8_t>(at, at + static_cast<std::ptrdiff_t>(groups.size())), groups)
      << name << " at " << address;
  EXPECT_EQ(machine.memory()[address - 1], kUntouched) << name << " at " << address;
  EXPECT_EQ(machine.memory()[address + groups.size()], kUntouched) << name << " at " << address;
  EXPECT_EQ(call.registers.hl, kWideStreamAt + stream.size()) << name << " at " << address;
  EXPECT_EQ(call.registers.ix, kKeptIx) << name << " at " << address;
}

// Every block length of each kind in each plane, after a block of the same kind and of the other,
// at addresses where the planes start on even and odd bytes and at a page's end.
TEST_F(CycleTest, LoadGroupsTakesEveryBlockLength) {
  struct StreamCase {
    const char* name;
    Plane low, high;
    bool high_zeros;
  };
  const StreamCase cases[] = {
      {"Empty", {}, {}, false},
      {"RunsThenLiterals", EveryLength(1, 127, false, false), EveryLength(1, 127, true, false), false},
      {"LiteralsThenRuns", EveryLength(1, 127, true, false), EveryLength(127, 1, false, false), false},
      {"LiteralsThenRunsWithZeros", EveryLength(1, 127, true, false), EveryLength(127, 1, false, false), true},
      {"AlternatingShort", EveryLength(1, 63, false, true), EveryLength(63, 1, true, true), false},
      {"AlternatingShortWithZeros", EveryLength(1, 63, false, true), EveryLength(63, 1, true, true), true},
      {"AlternatingLong", EveryLength(64, 127, true, true), EveryLength(127, 64, false, true), false},
      {"AlternatingLongWithZeros", EveryLength(64, 127, true, true), EveryLength(127, 64, false, true), true},
      {"Mixed", MixedPlane(3000, 5), MixedPlane(3000, 6), false},
      {"MixedWithZeros", MixedPlane(3000, 5), MixedPlane(3000, 6), true},
  };
  for (const StreamCase& test : cases) {
    const std::vector<std::uint8_t> stream = GroupStream(test.low, test.high, 9, test.high_zeros);
    for (const std::uint16_t address : {0x5100, 0x5101, 0x51FE, 0x51FF, 0x527F, 0x5280}) {
      ExpectGroupsAt(routines_, stream, address, test.name);
    }
  }
}

// Short blocks of both kinds, with one crossing a page boundary at each of its bytes over the
// addresses of a page, and the high plane's runs of 0 stepping over one.
TEST_F(CycleTest, LoadGroupsCrossesPagesAnywhere) {
  for (const bool high_zeros : {false, true}) {
    const std::vector<std::uint8_t> stream = GroupStream(MixedPlane(700, 7), MixedPlane(700, 8), 10, high_zeros);
    for (std::uint16_t address = 0x5100; address < 0x5200; ++address) {
      ExpectGroupsAt(routines_, stream, address, high_zeros ? "MixedWithZeros" : "Mixed");
    }
  }
}

// 32 groups in RAM and a map index of 9 group rows; each entry of a group tells where it came from.
void PlaceMap(Z80Machine& machine) {
  for (std::size_t byte = 0; byte < 32 * 32; ++byte) {
    machine.memory()[kGroupsAt + byte] = static_cast<std::uint8_t>(byte * 5 + byte / 32);
  }
  for (std::size_t at = 0; at < 9 * 8; ++at) machine.memory()[kIndexAt + at] = static_cast<std::uint8_t>((at * 13) % 32);
}

// The 64 bytes of the name table row that draws the tile row `line` (0-3) of group row `group_row`.
std::vector<std::uint8_t> ExpectedRow(Z80Machine& machine, std::size_t group_row, std::size_t line) {
  std::vector<std::uint8_t> row;
  for (std::size_t across = 0; across < 8; ++across) {
    const std::size_t group = machine.memory()[kIndexAt + group_row * 8 + across];
    const auto from = machine.memory().begin() + static_cast<std::ptrdiff_t>(kGroupsAt + group * 32 + line * 8);
    row.insert(row.end(), from, from + 8);
  }
  return row;
}

struct MapCase {
  const char* name;
  std::size_t first_group_row;
  std::size_t group_rows;
  bool interrupts_on;
};
void PrintTo(const MapCase& test, std::ostream* out) { *out << test.name; }

class DrawMapTest : public CycleTest, public ::testing::WithParamInterface<MapCase> {};

TEST_P(DrawMapTest, NameTableShowsTheGroupRows) {
  const MapCase& test = GetParam();
  Z80Machine machine(routines_);
  machine.video_memory().fill(kUntouched);
  PlaceMap(machine);
  const auto index = static_cast<std::uint16_t>(kIndexAt + test.first_group_row * 8);
  const CallResult call = machine.Call(
      "PlenthorDrawMap", {.bc = static_cast<std::uint16_t>(test.group_rows << 8), .de = kGroupsAt, .hl = index, .ix = kKeptIx},
      test.interrupts_on);
  ASSERT_TRUE(call.finished);
  for (std::size_t row = 0; row < test.group_rows * 4; ++row) {
    EXPECT_EQ(VideoMemory(machine, kNameTable + row * 64, 64), ExpectedRow(machine, test.first_group_row + row / 4, row % 4))
        << "name table row " << row;
  }
  EXPECT_TRUE(OnlyWrote(machine, kNameTable, test.group_rows * 256));
  EXPECT_EQ(call.registers.hl, index + test.group_rows * 8) << "HL ends on the next group row";
  EXPECT_EQ(call.registers.de, kGroupsAt);
  EXPECT_EQ(call.registers.ix, kKeptIx);
  EXPECT_FALSE(call.wrote_with_interrupts_on);
  EXPECT_EQ(call.interrupts_on, test.interrupts_on);
}

INSTANTIATE_TEST_SUITE_P(Rows, DrawMapTest,
                         ::testing::Values(MapCase{"OneGroupRow", 0, 1, false}, MapCase{"SevenFromSecond", 1, 7, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RowCase {
  const char* name;
  std::size_t group_row;
  std::size_t line;       // C
  std::size_t name_row;   // B
};
void PrintTo(const RowCase& test, std::ostream* out) { *out << test.name; }

class DrawRowTest : public CycleTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(DrawRowTest, OneNameTableRowChanges) {
  const RowCase& test = GetParam();
  Z80Machine machine(routines_);
  machine.video_memory().fill(kUntouched);
  PlaceMap(machine);
  const auto index = static_cast<std::uint16_t>(kIndexAt + test.group_row * 8);
  const CallResult call = machine.Call(
      "PlenthorDrawRow",
      {.bc = static_cast<std::uint16_t>(test.name_row << 8 | test.line), .de = kGroupsAt, .hl = index, .ix = kKeptIx}, true);
  ASSERT_TRUE(call.finished);
  const std::size_t at = kNameTable + test.name_row * 64;
  EXPECT_EQ(VideoMemory(machine, at, 64), ExpectedRow(machine, test.group_row, test.line));
  EXPECT_TRUE(OnlyWrote(machine, at, 64));
  EXPECT_EQ(call.registers.hl, index);
  EXPECT_EQ(call.registers.de, kGroupsAt);
  EXPECT_EQ(call.registers.ix, kKeptIx);
  EXPECT_FALSE(call.wrote_with_interrupts_on);
  EXPECT_TRUE(call.interrupts_on);
}

INSTANTIATE_TEST_SUITE_P(Rows, DrawRowTest,
                         ::testing::Values(RowCase{"TopRow", 0, 0, 0}, RowCase{"LastLineToLastRow", 8, 3, 27},
                                           RowCase{"MiddleLineMiddleRow", 5, 2, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plenthor::testing
