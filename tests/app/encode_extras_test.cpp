// encode's outputs beside the listings: the headers, the palette listing and the listings' section.
#include "app/encode_extras.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/export_set_commands.hpp"
#include "core/listing_reader.hpp"
#include "tests/support/expect_error.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::app {
namespace {

using testing::Exists;
using testing::ReadText;

std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// 3 tiles and one row of a fourth; 7 group rows whose 56 groups are 5 distinct ones; 16 colours.
constexpr std::size_t kTileCount = 4;
constexpr std::size_t kUniqueGroups = 5;

std::string MapText() {
  std::string text;
  for (std::size_t entry = 0; entry < 7 * 128; ++entry) {
    const std::size_t group = (entry / 128) * 8 + (entry % 32) / 4;
    text += "000" + std::string(1, static_cast<char>('0' + group % kUniqueGroups));
  }
  return text;
}

class EncodeExtrasTest : public ::testing::Test {
 protected:
  void MakeSet(bool with_map = true, const std::string& palette = "000102030405060708090A0B0C0D0E0F") {
    folder_.Write("level.til", std::string(3 * 64 + 8, '5'));
    if (with_map) folder_.Write("level.map", MapText());
    if (!palette.empty()) folder_.Write("level.pal", palette);
  }
  EncodeOutcome Encode(core::ListingSyntax syntax, const EncodeExtras& extras, const std::string& label = "lvl1") {
    panel_ = MainPanel{};
    panel_.label = label;
    panel_.syntax = syntax;
    OpenExportSet(folder_.File("level.til"), panel_, messages_);
    return EncodeExportSet(panel_, messages_, extras);
  }
  // The bytes of a listing the encode wrote, read back.
  std::size_t ListedSize(const char* name, core::DataListingKind kind) const {
    return core::ReadDataListing(ReadText(folder_.File(name)), kind).values.size();
  }

  testing::TempFolder folder_;
  MainPanel panel_;
  common::MessageLines messages_;
};

TEST_F(EncodeExtrasTest, TheCHeaderDeclaresEveryArrayWithItsSizeAndTheCounts) {
  MakeSet();
  Encode(core::ListingSyntax::C, {.header = true, .palette_listing = true, .section = {}});
  const std::size_t tile_bytes = ListedSize("level.ctil", core::DataListingKind::Tile);
  const std::size_t group_bytes = ListedSize("level.cmtl", core::DataListingKind::Map);
  EXPECT_EQ(ReadText(folder_.File("level.h")),
            Lines({"#ifndef lvl1_Listings_h", "#define lvl1_Listings_h", "", "#define lvl1_TileCount 4",
                   "#define lvl1_UniqueGroupCount 5", "#define lvl1_MapRows 28", "#define lvl1_GroupRows 7",
                   "#define lvl1_GroupRamBytes 160", "",
                   "extern const unsigned char lvl1_XTileData[" + std::to_string(tile_bytes) + "];",
                   "extern const unsigned char lvl1_XMapData[" + std::to_string(group_bytes) + "];",
                   "extern const unsigned char lvl1_Map_0[48];", "extern const unsigned char lvl1_Map_1[8];",
                   "extern const unsigned char lvl1_Palette[16];", "", "#endif"}));
  EXPECT_FALSE(Exists(folder_.File("level.inc"))) << "C includes no assembler header";
  const core::ListedBytes palette =
      core::ReadDataListing(ReadText(folder_.File("level.cpal")), core::DataListingKind::Palette);
  EXPECT_EQ(palette.values, (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(palette.syntax, core::ListingSyntax::C);
}

TEST_F(EncodeExtrasTest, EachAssemblerHeaderDefinesTheCountsInItsNotation) {
  struct Case {
    core::ListingSyntax syntax;
    std::string declarations;  // what comes before the counts
    std::string between;       // between a count's name and its value
  };
  const std::vector<Case> cases = {
      {core::ListingSyntax::Wla, "", " = "},
      {core::ListingSyntax::Sdas,
       Lines({"  .globl _lvl1_XTileData", "  .globl _lvl1_XMapData", "  .globl _lvl1_Map_0", "  .globl _lvl1_Map_1"}),
       " = "},
      {core::ListingSyntax::Pasmo, "", " EQU "},
      {core::ListingSyntax::Z80asm, "", ": equ "},
  };
  MakeSet();
  for (const Case& c : cases) {
    const std::string name(core::NotationOf(c.syntax).name);
    Encode(c.syntax, {.header = true, .section = {}});
    EXPECT_EQ(ReadText(folder_.File("level.inc")),
              c.declarations + Lines({"lvl1_TileCount" + c.between + "4", "lvl1_UniqueGroupCount" + c.between + "5",
                                      "lvl1_MapRows" + c.between + "28", "lvl1_GroupRows" + c.between + "7",
                                      "lvl1_GroupRamBytes" + c.between + "160"}))
        << name;
    // C reaches the sdas listings' labels, so sdas has the C header as well.
    EXPECT_EQ(Exists(folder_.File("level.h")), c.syntax == core::ListingSyntax::Sdas) << name;
    EXPECT_FALSE(Exists(folder_.File("level.cpal"))) << name;
    std::filesystem::remove(folder_.File("level.h"));
  }
}

// A missing half leaves its counts and arrays out; a missing palette is a line and no listing.
TEST_F(EncodeExtrasTest, MissingFilesLeaveTheirPartsOut) {
  MakeSet(false, "");
  Encode(core::ListingSyntax::Wla, {.header = true, .palette_listing = true, .section = {}});
  EXPECT_EQ(ReadText(folder_.File("level.inc")), Lines({"lvl1_TileCount = 4"}));
  EXPECT_FALSE(Exists(folder_.File("level.cpal")));
  EXPECT_EQ(messages_.lines().back(), "No Palette Data: no palette listing written");
  EXPECT_TRUE(Exists(folder_.File("level.ctil")));
}

// Built by a function rather than in the table: GCC's mingw build warns that a table of aggregates
// holding strings may read one uninitialized.
EncodeExtras Extras(bool header, bool palette_listing, const std::string& section) {
  EncodeExtras extras;
  extras.header = header;
  extras.palette_listing = palette_listing;
  extras.section = section;
  return extras;
}

// Every output is written, or none: a palette that does not read, an output that is an input and a
// section the syntax cannot place each leave the folder as it was.
TEST_F(EncodeExtrasTest, ARefusalOrFailureWritesNothing) {
  struct Case {
    const char* name;
    core::ListingSyntax syntax;
    EncodeExtras extras;
    std::string palette;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"palette not hex", core::ListingSyntax::Wla, Extras(false, true, ""), std::string(31, '0') + "G", ""},
      {"section in pasmo", core::ListingSyntax::Pasmo, Extras(false, false, "BANK3"), "00",
       "section \"BANK3\": pasmo has no sections: the bytes go where the program includes the listing"},
      {"section in z80asm", core::ListingSyntax::Z80asm, Extras(true, false, "BANK3"), "00",
       "section \"BANK3\": z80asm has no sections: the bytes go where the program includes the listing"},
      {"no section name", core::ListingSyntax::Wla, Extras(false, false, "bank 3"), "00",
       "section \"bank 3\" is no section name: letters, digits and \"_\", not starting with a digit"},
  };
  for (const Case& c : cases) {
    MakeSet(true, c.palette);
    if (c.error.empty()) {
      EXPECT_THROW(Encode(c.syntax, c.extras), runtime::RuntimeError) << c.name;
    } else {
      testing::ExpectErrorText([&] { Encode(c.syntax, c.extras); }, c.error);
    }
    for (const char* output : {"level.ctil", "level.cmtl", "level.cmp", "level.cpal", "level.h", "level.inc"}) {
      EXPECT_FALSE(Exists(folder_.File(output))) << c.name << ": " << output;
    }
  }
  // The palette field may name any file: here the header encode would write in wla.
  MakeSet();
  panel_ = MainPanel{};
  OpenExportSet(folder_.File("level.map"), panel_, messages_);
  panel_.palette_file = folder_.File("level.inc");
  folder_.Write("level.inc", "000102030405060708090A0B0C0D0E0F");
  testing::ExpectErrorText(
      [&] { EncodeExportSet(panel_, messages_, {.header = true, .palette_listing = true, .section = {}}); },
      "The output file is the input file: " + folder_.File("level.inc"));
  EXPECT_FALSE(Exists(folder_.File("level.ctil")));
}

// With a section every listing is placed in it; without one, not a byte changes. WLA DX takes a
// section name once an assembly, so each listing of the set names its own, and a program can
// include them all in one file.
TEST_F(EncodeExtrasTest, TheSectionFramesEveryListing) {
  MakeSet();
  Encode(core::ListingSyntax::Wla, {.palette_listing = true, .section = {}});
  const std::string plain_tiles = ReadText(folder_.File("level.ctil"));
  const std::string plain_index = ReadText(folder_.File("level.cmp"));
  Encode(core::ListingSyntax::Wla, {.palette_listing = true, .section = "LevelData"});
  const std::vector<std::pair<const char*, std::string>> opened = {
      {"level.ctil", ".section \"LevelData_lvl1_XTileData\" free\r\n"},
      {"level.cmtl", ".section \"LevelData_lvl1_XMapData\" free\r\n"},
      {"level.cmp", ".section \"LevelData_lvl1_Map\" free\r\n"},
      {"level.cpal", ".section \"LevelData_lvl1_Palette\" free\r\n"},
  };
  for (const auto& [listing, line] : opened) {
    const std::string text = ReadText(folder_.File(listing));
    EXPECT_TRUE(text.starts_with(line)) << listing << ":\n" << text.substr(0, 60);
    EXPECT_TRUE(text.ends_with("\r\n.ends\r\n")) << listing;
  }
  EXPECT_EQ(ReadText(folder_.File("level.ctil")), opened[0].second + plain_tiles + "\r\n.ends\r\n");
  EXPECT_EQ(ReadText(folder_.File("level.cmp")), opened[2].second + plain_index + ".ends\r\n");
}

}  // namespace
}  // namespace plenthor::app
