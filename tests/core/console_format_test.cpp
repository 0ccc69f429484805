// The rules every reader and writer of the console's formats shares: a map entry's bits, the
// mirrored pixel, the nearest colour level.
#include "core/console_format.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace plenthor::core {

void PrintTo(const MapEntryFields& fields, std::ostream* out) {
  *out << "tile " << fields.tile << (fields.horizontal_flip ? ", across" : "") << (fields.vertical_flip ? ", down" : "")
       << (fields.second_palette ? ", second palette" : "") << (fields.priority ? ", priority" : "");
}

namespace {

TEST(MapEntry, ReadAndMadeWithTheSameBits) {
  struct Case {
    std::uint16_t entry;
    MapEntryFields fields;
  };
  for (const Case& c : {Case{0x0000, {}},
                        Case{0x01FF, {.tile = 511}},
                        Case{0x0100, {.tile = 256}},
                        Case{0x0200, {.horizontal_flip = true}},
                        Case{0x0400, {.vertical_flip = true}},
                        Case{0x0800, {.second_palette = true}},
                        Case{0x1000, {.priority = true}},
                        Case{0x1E05, {5, true, true, true, true}},
                        Case{0x0A2A, {.tile = 42, .horizontal_flip = true, .second_palette = true}}}) {
    EXPECT_EQ(ReadMapEntry(c.entry), c.fields) << std::hex << c.entry;
    EXPECT_EQ(MakeMapEntry(c.fields), c.entry) << std::hex << c.entry;
  }
}

TEST(MapEntry, BitsAboveTheFiveFieldsAreTheGamesAndATileNumberPastNineBitsIsCut) {
  EXPECT_EQ(ReadMapEntry(0xE000), MapEntryFields{});
  EXPECT_EQ(ReadMapEntry(0xFFFF), (MapEntryFields{511, true, true, true, true}));
  EXPECT_EQ(MakeMapEntry({.tile = 512}), 0x0000) << "tile 512 must not become a flip";
  EXPECT_EQ(MakeMapEntry({.tile = 0x3FF}), 0x01FF);
  EXPECT_EQ(kMaxTiles, 512u);
}

TEST(MirrorIndex, CountsFromTheOtherSideOfATile) {
  struct Case {
    std::size_t index;
    std::size_t mirrored;
  };
  for (const Case& c : {Case{0, 7}, Case{1, 6}, Case{3, 4}, Case{4, 3}, Case{7, 0}}) {
    EXPECT_EQ(MirrorIndex(c.index), c.mirrored) << c.index;
  }
  for (std::size_t index = 0; index < kTileSide; ++index) EXPECT_EQ(MirrorIndex(MirrorIndex(index)), index);
}

TEST(NearestLevel, RoundsToTheClosestLevelHalfwayDown) {
  struct Case {
    int channel;
    int step;
    int level;
  };
  for (const Case& c : {Case{0, 85, 0}, Case{42, 85, 0}, Case{43, 85, 1}, Case{85, 85, 1}, Case{127, 85, 1},
                        Case{128, 85, 2}, Case{212, 85, 2}, Case{213, 85, 3}, Case{255, 85, 3}, Case{8, 17, 0},
                        Case{9, 17, 1}, Case{246, 17, 14}, Case{247, 17, 15}, Case{255, 17, 15}}) {
    EXPECT_EQ(NearestLevel(c.channel, c.step), c.level) << c.channel << " by " << c.step;
  }
}

}  // namespace
}  // namespace plenthor::core
