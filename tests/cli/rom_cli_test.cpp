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
  void EncodeSet(std::size_t rows, std::size_t distinct, const std::string& tiles) {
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
    folder_.Write("level.pal", std::string(64, '1'));
    ASSERT_EQ(Run({"encode", "level.map", "--ram", "$2000"}).exit_status, 0);
  }
};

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
      {"-1", 2, "", ""},
  };
  for (const Case& test : cases) {
    std::filesystem::remove(folder_.File("other.sms"));
    const ProcessResult result = Run({"rom", "level.map", "-o", "other.sms", "--row", test.row});
    EXPECT_EQ(result.exit_status, test.status) << test.row << ": " << result.err;
    EXPECT_EQ(result.out, test.out) << test.row;
    if (!test.err.empty()) {
      EXPECT_EQ(result.err, test.err) << test.row;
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

TEST_F(CliRom, LargerDataTakes48KiB) {
  // 960 tiles of literals (about 31,000 bytes) fill the ROM below the header; the groups of a
  // 32 x 32 map of entries that never repeat (about 2,000 bytes) go after it.
  folder_.Write("level.til", RandomDigits(960 * 64, 1));
  std::string map = RandomDigits(32 * 32 * 4, 2);
  for (std::size_t at = 0; at < map.size(); at += 4) map[at] = '0';  // tile bits and flips only
  folder_.Write("level.map", map);
  ASSERT_EQ(Run({"encode", "level.map", "--ram", "$2000"}).exit_status, 0);
  const ProcessResult result = Run({"rom", "level.map", "--row", "8"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.out, "No palette at level.pal: shown in the console's nearest greys\n"
                        "Wrote level.sms (48 KiB, map rows 8 to 31 of 32 on screen)\n");
  const std::vector<std::uint8_t> rom = ReadBytes(folder_.File("level.sms"));
  ASSERT_EQ(rom.size(), 0xC000u);
  EXPECT_EQ(rom[0x7FFF], 0x4D);  // export Master System, 48 KiB
  unsigned sum = 0;
  for (std::size_t i = 0; i < rom.size(); ++i) sum += i >= 0x7FF0 && i < 0x8000 ? 0 : rom[i];
  EXPECT_EQ(rom[0x7FFA] | rom[0x7FFB] << 8, sum & 0xFFFF);
  EXPECT_LT(std::count(rom.begin() + 0x8000, rom.end(), 0xFF), 0x4000) << "the groups lie after the header";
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

  // A tile stream over 32 KiB fits neither below the header nor after it.
  EncodeSet(4, 1, RandomDigits(1050 * 64, 7));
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
