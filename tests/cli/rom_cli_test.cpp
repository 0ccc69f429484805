// plenthor-cli rom run as a process: the ROM's name, size and header, and the errors that give sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/cli_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::testing {
namespace {

class CliRom : public CliFixture {
 protected:
  // A map of `rows` rows (a multiple of 4) whose group k holds 16 entries of value k mod `distinct`.
  void EncodeSet(std::size_t rows, std::size_t distinct, const std::string& tiles,
                 const std::string& palette = std::string(64, '1')) {
    std::string map;
    for (std::size_t y = 0; y < rows; ++y) {
      for (std::size_t x = 0; x < 32; ++x) {
        char entry[5];
        const auto value = static_cast<std::uint16_t>(((y / 4) * 8 + x / 4) % distinct);
        std::snprintf(entry, sizeof entry, "%04X", unsigned{value});
        map += entry;
      }
    }
    folder_.Write("level.til", tiles);
    folder_.Write("level.map", map);
    folder_.Write("level.pal", palette);
    ASSERT_EQ(Run({"encode", "level.map", "--ram", "$2000"}).exit_status, 0);
  }
};

// 32 Game Gear colours, $0BGR: colour i is $0i(i+1)(i+2), the digits taken mod 16.
std::string GameGearPalette() {
  std::string text;
  for (unsigned i = 0; i < 32; ++i) {
    text += '0';
    for (unsigned digit = 0; digit < 3; ++digit) text += "0123456789ABCDEF"[(i + digit) % 16];
  }
  return text;
}

// The Game Gear's ROM: BASE.gg, the header with region 7 and the sum its size code names, and the
// colours as colour RAM words where the viewer reads them.
TEST_F(CliRom, GameGearRomHasItsHeaderAndColourWords) {
  EncodeSet(28, 3, std::string(64 * 3, '5'), GameGearPalette());
  const ProcessResult result = Run({"rom", "level.map", "--system", "gg", "--row", "10", "--column", "12"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.out, "Wrote level.gg (32 KiB, map rows 10 to 27 of 28 and columns 12 to 31 of 32 in the window)\n");
  EXPECT_FALSE(Exists(folder_.File("level.sms")));
  const std::vector<std::uint8_t> rom = ReadBytes(folder_.File("level.gg"));
  ASSERT_EQ(rom.size(), 0x8000u);
  EXPECT_EQ(std::string(rom.begin() + 0x7FF0, rom.begin() + 0x7FF8), "TMR SEGA");
  EXPECT_EQ(rom[0x7FFF], 0x7C);  // international Game Gear, size code $C: $0000-$7FEF summed
  unsigned sum = 0;
  for (std::size_t i = 0; i < 0x7FF0; ++i) sum += rom[i];
  EXPECT_EQ(rom[0x7FFA] | rom[0x7FFB] << 8, sum & 0xFFFF);
  // The parameters after the program: six words (the tile stream's address first, the first row
  // and column last), then the 64 colour bytes, then the tile stream.
  const std::string palette = GameGearPalette();
  std::vector<std::uint8_t> words;
  for (std::size_t at = 0; at < palette.size(); at += 4) {
    const auto value = static_cast<std::uint16_t>(std::stoi(palette.substr(at, 4), nullptr, 16));
    words.push_back(static_cast<std::uint8_t>(value & 0xFF));
    words.push_back(static_cast<std::uint8_t>(value >> 8));
  }
  const auto found = std::search(rom.begin(), rom.end(), words.begin(), words.end());
  ASSERT_NE(found, rom.end()) << "the colour words are not in the ROM";
  const auto at = static_cast<std::size_t>(found - rom.begin());
  EXPECT_EQ(rom[at - 2] | rom[at - 1] << 8, 12);  // the first column
  EXPECT_EQ(rom[at - 4] | rom[at - 3] << 8, 10);  // the first row
  EXPECT_EQ(rom[at - 12] | rom[at - 11] << 8, at + 64) << "the tile stream follows the colours";
}

// --column and --system together: past the last screenful of the window, a column on the Master
// System, and a palette of the other console.
TEST_F(CliRom, GameGearRefusals) {
  struct Case {
    std::vector<std::string> arguments;
    std::string palette;
    int status;
    std::string err;  // the whole text for status 1, a part of it for usage errors
  };
  const std::string gg = GameGearPalette();
  const std::string sms16(32, '1');
  const std::vector<Case> cases = {
      {{"--system", "gg", "--column", "12"}, gg, 0, ""},
      {{"--system", "gg", "--column", "13"}, gg, 1,
       "plenthor-cli: column 13 is past the last screenful: the map has 32 columns, the window shows 20, so the first "
       "column is at most 12\n"},
      {{"--system", "gg", "--column", "99999999999999999999"}, gg, 1,
       "plenthor-cli: column 99999999999999999999 is past the last screenful: the map has 32 columns, the window "
       "shows 20, so the first column is at most 12\n"},
      {{"--system", "gg", "--row", "11"}, gg, 1,
       "plenthor-cli: row 11 is past the last screenful: the map has 28 rows, the window shows 18, so the first row is "
       "at most 10\n"},
      {{"--column", "x", "--system", "gg"}, gg, 2,
       "--column: column \"x\" is not a column number: map columns count 0, 1, 2 ... from the left"},
      {{"--system", "gg", "--column", "-1"}, gg, 2, "--column: column \"-1\" is not a column number"},
      // The Master System shows every column: 0 is taken, another is a usage error naming --system gg,
      // wherever --system stands.
      {{"--column", "00"}, sms16, 0, ""},
      {{"--column", "3"}, sms16, 2,
       "--column: column 3: the Master System's screen shows all 32 columns of the map; a first column is for the "
       "Game Gear's window (--system gg)"},
      {{"--column", "3", "--system", "sms"}, sms16, 2, "a first column is for the Game Gear's window (--system gg)"},
      // A palette of the other console names the option that reads it.
      {{"--system", "gg"}, sms16, 1,
       "plenthor-cli: level.pal: byte 33: expected 16 or 32 colours of four hex digits (64 or 128 characters), not 32 "
       "characters; that is a Master System palette of 16 colours (--system sms)\n"},
      {{}, gg, 1,
       "plenthor-cli: level.pal: byte 129: expected 16 or 32 colours of two hex digits (32 or 64 characters), not 128 "
       "characters; that is a Game Gear palette of 32 colours (--system gg)\n"},
  };
  EncodeSet(28, 3, std::string(64, '5'));
  for (const Case& test : cases) {
    folder_.Write("level.pal", test.palette);
    std::filesystem::remove(folder_.File("out.rom"));
    std::vector<std::string> command = {"rom", "level.map", "-o", "out.rom"};
    command.insert(command.end(), test.arguments.begin(), test.arguments.end());
    const ProcessResult result = Run(command);
    const std::string name = test.arguments.empty() ? "(none)" : test.arguments.back();
    EXPECT_EQ(result.exit_status, test.status) << name << ": " << result.err;
    if (test.status == 1) {
      EXPECT_EQ(result.err, test.err) << name;
    } else if (test.status == 2) {
      EXPECT_NE(result.err.find(test.err), std::string::npos) << result.err;
    }
    EXPECT_EQ(Exists(folder_.File("out.rom")), test.status == 0) << name;
  }
  EXPECT_FALSE(Exists(folder_.File("level.gg")));
}

TEST_F(CliRom, WritesA32KiBRomWithItsHeaderBesideTheSet) {
  EncodeSet(28, 3, std::string(64 * 3, '5'));
  const ProcessResult result = Run({"rom", "level.til"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.out, "Wrote level.sms (32 KiB, map rows 0 to 23 of 28 on screen)\n");
  const std::vector<std::uint8_t> rom = ReadBytes(folder_.File("level.sms"));
  ASSERT_EQ(rom.size(), 0x8000u);
  EXPECT_EQ(std::string(rom.begin() + 0x7FF0, rom.begin() + 0x7FF8), "TMR SEGA");
  EXPECT_EQ(rom[0x7FFF], 0x4C);  // export Master System, 32 KiB
  unsigned sum = 0;
  for (std::size_t i = 0; i < 0x7FF0; ++i) sum += rom[i];
  EXPECT_EQ(rom[0x7FFA] | rom[0x7FFB] << 8, sum & 0xFFFF);
}

TEST_F(CliRom, RowsAndOutputName) {
  EncodeSet(28, 3, std::string(64, '5'));
  struct Case {
    std::string row;
    int status;
    std::string out;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"4", 0, "Wrote other.sms (32 KiB, map rows 4 to 27 of 28 on screen)\n", ""},
      {"5", 1, "", "plenthor-cli: row 5 is past the last screenful: the map has 28 rows, the screen shows 24, so the first row is at most 4\n"},
      // Past what any number type holds: named as typed, with the map's real range.
      {"99999999999999999999", 1, "",
       "plenthor-cli: row 99999999999999999999 is past the last screenful: the map has 28 rows, the screen shows 24, so "
       "the first row is at most 4\n"},
      {"-1", 2, "", "--row: row \"-1\" is not a row number: map rows count 0, 1, 2 ... from the top"},
      {"abc", 2, "", "--row: row \"abc\" is not a row number: map rows count 0, 1, 2 ... from the top"},
      {"4.0", 2, "", "--row: row \"4.0\" is not a row number"},
  };
  for (const Case& test : cases) {
    std::filesystem::remove(folder_.File("other.sms"));
    const ProcessResult result = Run({"rom", "level.map", "-o", "other.sms", "--row", test.row});
    EXPECT_EQ(result.exit_status, test.status) << test.row << ": " << result.err;
    EXPECT_EQ(result.out, test.out) << test.row;
    if (test.status == 1) {
      EXPECT_EQ(result.err, test.err) << test.row;
    } else if (test.status == 2) {
      EXPECT_NE(result.err.find(test.err), std::string::npos) << result.err;
    }
    EXPECT_EQ(Exists(folder_.File("other.sms")), test.status == 0) << test.row;
  }
  EXPECT_FALSE(Exists(folder_.File("level.sms")));
}

// Hex digits that never repeat in a pattern: tiles and entries that compress to literals.
std::string RandomDigits(std::size_t count, std::uint32_t seed) {
  std::string digits;
  for (std::size_t i = 0; i < count; ++i) {
    seed = seed * 1103515245u + 12345u;
    digits += "0123456789ABCDEF"[(seed >> 16) & 0xF];
  }
  return digits;
}

// The most a ROM's viewer takes at once: 448 tiles of literals (about 14,600 bytes) and 248 unique
// groups of entries that never repeat (7,936 bytes of RAM, about 8,000 listed), repeated down a map
// of `group_rows` group rows, whose index takes 8 bytes a group row.
std::string TallMap(std::size_t group_rows) {
  const std::string block = RandomDigits(31 * 4 * 32 * 4, 2);  // 31 group rows of 8 groups
  std::string map;
  for (std::size_t row = 0; row < group_rows; ++row) map += block.substr(row % 31 * 4 * 32 * 4, 4 * 32 * 4);
  for (std::size_t at = 0; at < map.size(); at += 4) map[at] = '0';  // tile bits and flips only
  return map;
}

TEST_F(CliRom, LargerDataTakes48KiB) {
  // Tiles, groups and an index of 12,000 bytes pass the header: the index goes after it.
  folder_.Write("level.til", RandomDigits(448 * 64, 1));
  folder_.Write("level.map", TallMap(1500));
  ASSERT_EQ(Run({"encode", "level.map", "--ram", "$2000"}).exit_status, 0);
  const ProcessResult result = Run({"rom", "level.map", "--row", "8"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.out, "No palette at level.pal: shown in the console's nearest greys\n"
                        "Wrote level.sms (48 KiB, map rows 8 to 31 of 6000 on screen)\n");
  const std::vector<std::uint8_t> rom = ReadBytes(folder_.File("level.sms"));
  ASSERT_EQ(rom.size(), 0xC000u);
  // Size code $C: the boot ROM sums $0000-$7FEF, the range every image has.
  EXPECT_EQ(rom[0x7FFF], 0x4C);
  unsigned sum = 0;
  for (std::size_t i = 0; i < 0x7FF0; ++i) sum += rom[i];
  EXPECT_EQ(rom[0x7FFA] | rom[0x7FFB] << 8, sum & 0xFFFF);
  EXPECT_LT(std::count(rom.begin() + 0x8000, rom.end(), 0xFF), 0x4000) << "the index lies after the header";
}

TEST_F(CliRom, AnOutputThatIsAFileOfTheSetIsRefusedBeforeAnythingIsRead) {
  EncodeSet(28, 3, std::string(64, '5'));
  folder_.Write("level.png", "the picture the set was imported from");
  std::filesystem::create_hard_link(folder_.File("level.cmp"), folder_.File("linked.sms"));
  std::filesystem::create_directory(folder_.File("sub"));
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
    if (entry.is_regular_file()) files.emplace_back(entry.path().string(), ReadText(entry.path().string()));
  }
  for (const std::string output : {"level.ctil", "level.cmtl", "level.cmp", "level.pal", "level.map", "level.til",
                                   "level.png", "sub/../level.tmx", "linked.sms"}) {
    const ProcessResult result = Run({"rom", "level.map", "-o", output});
    EXPECT_EQ(result.exit_status, 1) << output;
    EXPECT_EQ(result.err, "plenthor-cli: The output file is the input file: " + output + "\n");
    for (const auto& [name, content] : files) EXPECT_EQ(ReadText(name), content) << output << ": " << name;
  }
  // Refused before the listings are read: a missing one is not what is reported.
  std::filesystem::remove(folder_.File("level.ctil"));
  EXPECT_EQ(Run({"rom", "level.map", "-o", "level.ctil"}).err,
            "plenthor-cli: The output file is the input file: level.ctil\n");
  EXPECT_FALSE(Exists(folder_.File("level.sms")));
}

TEST_F(CliRom, TilesPast448AreRefusedForTheVideoMemoryTheViewerShows) {
  EncodeSet(4, 1, std::string(64 * 448, '5'));
  const ProcessResult fits = Run({"rom", "level.map"});
  EXPECT_EQ(fits.exit_status, 0) << fits.err;
  std::filesystem::remove(folder_.File("level.sms"));

  EncodeSet(4, 1, std::string(64 * 449, '5'));
  const ProcessResult past = Run({"rom", "level.map"});
  EXPECT_EQ(past.exit_status, 1);
  EXPECT_EQ(past.err, "plenthor-cli: level.ctil: the level has 449 tiles; the ROM shows at most 448: tiles 448 and "
                      "up would be unpacked over the name table at $3800 and the sprite list at $3F00\n");
  EXPECT_FALSE(Exists(folder_.File("level.sms")));
}

TEST_F(CliRom, GroupsAndTheirIndexAreCheckedAgainstEachOther) {
  struct Case {
    const char* name;
    std::size_t rows, distinct;
    std::string file;      // replaced with `content` when not empty
    std::string content;
    std::string err;       // empty: the ROM is written
  };
  const std::string three_groups_index = "\r\nlvl_Map_0:\r\n\r\n  .db $00,$01,$02,$00,$00,$00,$00,$00\r\n";
  const std::vector<Case> cases = {
      // 248 unique groups fill the 7,936 bytes of RAM exactly; 249 are one too many.
      {"248 groups", 124, 248, "", "", ""},
      {"249 groups", 128, 249, "", "",
       "plenthor-cli: level.cmtl: the unique groups take 7968 bytes of RAM; the console has 7936 bytes for them\n"},
      {"groups cut short", 4, 1, "level.cmtl",
       "\r\nlvl_XMapData:\r\n\r\n  .db $81,$00,$00,$81,$00,$00\r\nlvl_XMapData_end:",
       "plenthor-cli: level.cmtl: offset 50: the groups decode to 2 bytes, not whole groups of 32\n"},
      {"last group named", 4, 3, "level.cmp", three_groups_index, ""},
      {"index equal to the group count", 4, 3, "level.cmp",
       "\r\nlvl_Map_0:\r\n\r\n  .db $00,$01,$03,$00,$00,$00,$00,$00\r\n",
       "plenthor-cli: level.cmp: offset 30: group index $03 names no group: the last unique group is $02\n"},
  };
  for (const Case& c : cases) {
    EncodeSet(c.rows, c.distinct, std::string(64, '5'));
    if (!c.file.empty()) folder_.Write(c.file, c.content);
    std::filesystem::remove(folder_.File("level.sms"));
    const ProcessResult result = Run({"rom", "level.map"});
    EXPECT_EQ(result.exit_status, c.err.empty() ? 0 : 1) << c.name << ": " << result.err;
    if (!c.err.empty()) {
      EXPECT_EQ(result.err, c.err) << c.name;
    }
    EXPECT_EQ(Exists(folder_.File("level.sms")), c.err.empty()) << c.name;
  }
}

// Whatever syntax encode wrote the listings in, preview draws the same picture and rom builds the
// same ROM.
TEST_F(CliRom, EverySyntaxGivesTheSamePictureAndRom) {
  EncodeSet(32, 5, RandomDigits(64 * 5, 3));
  ASSERT_EQ(Run({"preview", "level.map", "-o", "wla.png"}).exit_status, 0);
  ASSERT_EQ(Run({"rom", "level.map", "-o", "wla.sms"}).exit_status, 0);
  const std::vector<std::uint8_t> picture = ReadBytes(folder_.File("wla.png"));
  const std::vector<std::uint8_t> rom = ReadBytes(folder_.File("wla.sms"));
  for (const std::string syntax : {"sdas", "pasmo", "z80asm", "c"}) {
    const ProcessResult encoded = Run({"encode", "level.map", "--label", "lvl1", "--syntax", syntax, "--ram", "$2000"});
    ASSERT_EQ(encoded.exit_status, 0) << syntax << ": " << encoded.err;
    const ProcessResult previewed = Run({"preview", "level.map", "-o", syntax + ".png"});
    EXPECT_EQ(previewed.exit_status, 0) << syntax << ": " << previewed.err;
    const ProcessResult built = Run({"rom", "level.map", "-o", syntax + ".sms"});
    EXPECT_EQ(built.exit_status, 0) << syntax << ": " << built.err;
    EXPECT_EQ(ReadBytes(folder_.File(syntax + ".png")), picture) << syntax;
    EXPECT_EQ(ReadBytes(folder_.File(syntax + ".sms")), rom) << syntax;
  }
}

TEST_F(CliRom, FailuresNameTheFileAndTheSizes) {
  const ProcessResult missing = Run({"rom", "level.map"});
  EXPECT_EQ(missing.exit_status, 1);
  EXPECT_EQ(missing.err, "plenthor-cli: level.ctil: listing not found; run encode on the export set first\n");

  // 256 different groups take 8 KiB of RAM, more than the console leaves them.
  EncodeSet(128, 256, std::string(64, '5'));
  const ProcessResult groups = Run({"rom", "level.map"});
  EXPECT_EQ(groups.exit_status, 1);
  EXPECT_EQ(groups.err,
            "plenthor-cli: level.cmtl: the unique groups take 8192 bytes of RAM; the console has 7936 bytes for them\n");

  // An index of 20,000 bytes fits neither below the header beside the rest nor in the 16 KiB after it.
  folder_.Write("level.til", RandomDigits(448 * 64, 1));
  folder_.Write("level.map", TallMap(2500));
  ASSERT_EQ(Run({"encode", "level.map", "--ram", "$2000"}).exit_status, 0);
  const ProcessResult large = Run({"rom", "level.map"});
  EXPECT_EQ(large.exit_status, 1);
  EXPECT_NE(large.err.find("plenthor-cli: level.sms: the level does not fit in a ROM without a mapper: the program and "
                           "its data take "),
            std::string::npos)
      << large.err;
  EXPECT_NE(large.err.find("and 48 KiB hold 49152 bytes"), std::string::npos) << large.err;
  EXPECT_FALSE(Exists(folder_.File("level.sms")));
}

}  // namespace
}  // namespace plenthor::testing
