// Map data compression from a hex text map to the ".cmtl" and ".cmp" listings, with its messages.
#include "app/map_data_command.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "runtime/runtime_error.hpp"
#include "tests/support/encode_alone.hpp"
#include "tests/support/expect_error.hpp"
#include "tests/support/hex_bytes.hpp"
#include "tests/support/listing_values.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::app {
namespace {

using testing::Exists;
using testing::HexBytes;
using testing::ListingBytes;
using testing::ReadText;
using testing::TempFolder;
using Lines = std::vector<std::string>;

// A 32-wide map of `rows` rows whose every entry is `entry(group)` for the group it lies in.
std::string GroupMap(std::size_t rows, const std::function<unsigned(std::size_t group)>& entry) {
  std::string text;
  for (std::size_t index = 0; index < rows * 32; ++index) {
    const std::size_t group = (index / 128) * 8 + (index % 32) / 4;
    char digits[5];
    std::snprintf(digits, sizeof digits, "%04X", entry(group) & 0xFFFF);
    text += digits;
  }
  return text;
}

class MapDataCommand : public ::testing::Test {
 protected:
  Lines Compress(const std::string& map_text, const std::string& max_ram = "$D00", const std::string& label = "lvl1") {
    testing::EncodeMapAlone(folder_.Write("level.map", map_text), max_ram, label, folder_.File("level"), messages_);
    return messages_.lines();
  }
  std::string GroupListing() const { return ReadText(folder_.File("level.cmtl")); }
  std::string IndexListing() const { return ReadText(folder_.File("level.cmp")); }

  TempFolder folder_;
  common::MessageLines messages_;
};

TEST_F(MapDataCommand, AllZeroMapOfOneGroupRow) {
  EXPECT_EQ(Compress(std::string(512, '0')),
            (Lines{"Total MapTile Groups = 8", "Removing Duplicates", "Total Unique MapTile Groups = 1"}));
  EXPECT_EQ(GroupListing(),
            "\r\nlvl1_XMapData:\r\n\r\n  .db $10,$00,$00,$10,$00,$00\r\nlvl1_XMapData_end:");
  EXPECT_EQ(IndexListing(), "\r\nlvl1_Map_0:\r\n\r\n  .db $00,$00,$00,$00,$00,$00,$00,$00\r\n");
}

TEST_F(MapDataCommand, LowBytesFormFirstPlaneInEitherCase) {
  Compress(GroupMap(4, [](std::size_t) { return 0x12AB; }));
  EXPECT_EQ(ListingBytes(GroupListing()), HexBytes("10 AB 00 10 12 00"));
  std::string lower(128 * 4, ' ');
  for (std::size_t i = 0; i < lower.size(); i += 4) lower.replace(i, 4, "12ab");
  Compress(lower);
  EXPECT_EQ(ListingBytes(GroupListing()), HexBytes("10 AB 00 10 12 00"));
}

TEST_F(MapDataCommand, TrailingCharactersAreIgnored) {
  const std::string map = GroupMap(4, [](std::size_t group) { return static_cast<unsigned>(group % 3); });
  Compress(map);
  const std::string group_listing = GroupListing();
  const std::string index_listing = IndexListing();
  for (const char* tail : {"1", "\r\n", "ABC"}) {
    Compress(map + tail);
    EXPECT_EQ(GroupListing(), group_listing) << tail;
    EXPECT_EQ(IndexListing(), index_listing) << tail;
  }
}

TEST_F(MapDataCommand, RamWarningAtTheBudget) {
  struct Case {
    std::size_t unique;
    const char* budget;
    const char* warning;  // nullptr: none
  };
  for (const Case& c : {Case{104, "$D00", nullptr}, Case{105, "$D00", "MapTile Data EXCEEDS available RAM by $0020 bytes"},
                        Case{105, "3328", "MapTile Data EXCEEDS available RAM by $0020 bytes"},
                        Case{105, "3360", nullptr}, Case{2, "-1", "MapTile Data EXCEEDS available RAM by $0041 bytes"},
                        Case{200, "0", "MapTile Data EXCEEDS available RAM by $1900 bytes"}}) {
    common::MessageLines messages;
    const std::size_t unique = c.unique;
    const std::string map = GroupMap(4 * 25, [unique](std::size_t group) { return std::min(group, unique - 1); });
    testing::EncodeMapAlone(folder_.Write("level.map", map), c.budget, "l", folder_.File("level"), messages);
    ASSERT_GE(messages.lines().size(), 3u);
    EXPECT_EQ(messages.lines()[2], "Total Unique MapTile Groups = " + std::to_string(c.unique));
    if (c.warning) {
      EXPECT_EQ(messages.lines(), (Lines{"Total MapTile Groups = 200", "Removing Duplicates", messages.lines()[2], c.warning}));
    } else {
      EXPECT_EQ(messages.lines().size(), 3u) << c.unique << " " << c.budget;
    }
    EXPECT_EQ(ListingBytes(IndexListing()).size(), 200u) << "the warning only warns";
  }
}

TEST_F(MapDataCommand, IndexListingOfTwentyEightRows) {
  EXPECT_EQ(Compress(GroupMap(28, [](std::size_t group) { return static_cast<unsigned>(group % 10); }))[0],
            "Total MapTile Groups = 56");
  const std::string index = IndexListing();
  std::vector<std::uint8_t> expected;
  for (std::size_t group = 0; group < 56; ++group) expected.push_back(static_cast<std::uint8_t>(group % 10));
  EXPECT_EQ(ListingBytes(index), expected);
  EXPECT_NE(index.find("lvl1Map_0_End:\r\n\r\n\r\nlvl1_Map_1:\r\n\r\n  .db "), std::string::npos);
  EXPECT_EQ(index.find("lvl1Map_1_End:"), std::string::npos);
}

TEST_F(MapDataCommand, EmptyLabel) {
  Compress(std::string(512, '0'), "$D00", "");
  EXPECT_EQ(GroupListing().substr(0, 14), "\r\n_XMapData:\r\n");
  EXPECT_NE(IndexListing().find("\r\n_Map_0:\r\n"), std::string::npos);
}

TEST_F(MapDataCommand, BadDigitStopsBeforeAnyMessageAndListing) {
  folder_.Write("level.cmtl", "earlier groups");
  std::string map(512, '0');
  map.replace(8, 4, "12G4");
  testing::ExpectErrorText<runtime::ConvertError>([&] { Compress(map); }, "'$12G4' is not a valid integer value");
  EXPECT_TRUE(messages_.lines().empty());
  EXPECT_EQ(GroupListing(), "earlier groups");
  EXPECT_FALSE(Exists(folder_.File("level.cmp")));
}

TEST_F(MapDataCommand, MoreThan256UniqueGroupsIsRefusedAfterTheCounts) {
  // 33 group rows: 264 groups, all different.
  testing::ExpectErrorText(
      [&] { Compress(GroupMap(4 * 33, [](std::size_t group) { return static_cast<unsigned>(group); }), "$10000"); },
      "Too many unique MapTile groups: 264 (the one-byte group index addresses at most 256)");
  EXPECT_EQ(messages_.lines(),
            (Lines{"Total MapTile Groups = 264", "Removing Duplicates", "Total Unique MapTile Groups = 264"}));
  EXPECT_FALSE(Exists(folder_.File("level.cmtl")));
  EXPECT_FALSE(Exists(folder_.File("level.cmp")));
}

TEST_F(MapDataCommand, RamCheckComesBeforeTheRefusalOfTooManyGroups) {
  // 264 unique groups need 8448 bytes: a budget of $10 warns before the refusal.
  const std::string map = GroupMap(4 * 33, [](std::size_t group) { return static_cast<unsigned>(group); });
  testing::ExpectErrorText([&] { Compress(map, "$10"); },
                           "Too many unique MapTile groups: 264 (the one-byte group index addresses at most 256)");
  EXPECT_EQ(messages_.lines(),
            (Lines{"Total MapTile Groups = 264", "Removing Duplicates", "Total Unique MapTile Groups = 264",
                   "MapTile Data EXCEEDS available RAM by $20F0 bytes"}));
}

TEST_F(MapDataCommand, ExactlyTwoHundredFiftySixUniqueGroupsAreListed) {
  Compress(GroupMap(4 * 32, [](std::size_t group) { return static_cast<unsigned>(group); }), "$2000");
  const std::vector<std::uint8_t> index = ListingBytes(IndexListing());
  ASSERT_EQ(index.size(), 256u);
  EXPECT_EQ(index.back(), 255);
}

TEST_F(MapDataCommand, MapOfPartialGroupRowsIsRefusedBeforeAnything) {
  folder_.Write("level.cmp", "earlier index");
  for (std::size_t rows : {6u, 5u, 33u}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    testing::ExpectErrorText([&] { Compress(std::string(rows * 32 * 4, '0')); },
                             "The map must be 32 entries wide and a multiple of 4 rows high: its " +
                                 std::to_string(rows * 32) + " entries are not a multiple of 128");
  }
  EXPECT_TRUE(messages_.lines().empty());
  EXPECT_EQ(IndexListing(), "earlier index");
  EXPECT_FALSE(Exists(folder_.File("level.cmtl")));
}

TEST_F(MapDataCommand, MapWithoutAGroupInventsNone) {
  for (std::size_t entries : {0u, 1u, 15u}) {
    common::MessageLines messages;
    testing::EncodeMapAlone(folder_.Write("level.map", std::string(entries * 4, '7')), "$D00", "l",
                            folder_.File("level"), messages);
    EXPECT_EQ(messages.lines(),
              (Lines{"Total MapTile Groups = 0", "Removing Duplicates", "Total Unique MapTile Groups = 0"}));
    EXPECT_EQ(ListingBytes(GroupListing()), HexBytes("00 00"));
    EXPECT_EQ(IndexListing(), "");
  }
}

TEST_F(MapDataCommand, EmptyBasePathWritesIntoCurrentFolder) {
  testing::CurrentDirectoryGuard in_folder(folder_.path());
  testing::EncodeMapAlone(folder_.Write("level.map", std::string(512, '0')), "$D00", "l", "", messages_);
  EXPECT_TRUE(Exists(folder_.File(".cmtl")));
  EXPECT_TRUE(Exists(folder_.File(".cmp")));
}

TEST_F(MapDataCommand, MissingMapFile) {
  EXPECT_THROW(CompressMapFile(folder_.File("none.map"), RamBudget(kDefaultMaxRam), messages_), runtime::InOutError);
  EXPECT_TRUE(messages_.lines().empty());
}

}  // namespace
}  // namespace plenthor::app
