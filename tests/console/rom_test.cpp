// plenthor-cli rom in MAME: the ROM's screen must show preview's rows, from --row and after scrolling;
// the Game Gear's window preview's rows and columns, from --row and --column and after scrolling.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/console/console_harness.hpp"
#include "tests/support/process.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::testing {
namespace {

constexpr std::size_t kScreenRows = 192;

struct RomCase {
  const char* name;
  bool example_set;       // else the limits set, 32 rows high
  std::size_t row;        // --row
  const char* presses;    // on the joypad: "u" up, "d" down
  std::size_t shown_row;  // the map row expected at the top of the screen
};

// ctest shows the case by its name.
void PrintTo(const RomCase& test, std::ostream* out) { *out << test.name; }

class RomTest : public ::testing::TestWithParam<RomCase> {};

TEST_P(RomTest, ScreenShowsPreviewsRows) {
  const std::string missing = MissingConsoleTool();
  if (!missing.empty()) GTEST_SKIP() << missing;
  const RomCase& test = GetParam();
  TempFolder folder;
  WriteEncodedSet(folder.path(), test.example_set, "level", "lvl");
  if (::testing::Test::HasFailure()) return;
  const ProcessResult built = RunCli({"rom", "level.map", "--row", std::to_string(test.row)}, folder.path());
  ASSERT_EQ(built.exit_status, 0) << built.err;

  const bool pressed = test.presses[0] != '\0';
  if (pressed) folder.Write("presses.txt", test.presses);
  const std::string script = pressed ? PLENTHOR_CONSOLE_TEST_DIR "/joypad.lua" : "";
  const RgbPicture snapshot = RunCartridge(folder.path(), folder.File("level.sms"), pressed ? 3 : 1, script);
  const RgbPicture preview = ReadPng(folder.File("level.preview.png"));
  EXPECT_EQ(FirstDifference(ScreenLevels(snapshot), PictureLevels(preview, test.shown_row * 8, kScreenRows), kScreenRows),
            "");
}

INSTANTIATE_TEST_SUITE_P(Rows, RomTest,
                         ::testing::Values(
                             // The lakeside from its top: the map is 28 rows, 4 more than the screen.
                             RomCase{"ExampleFromTop", true, 0, "", 0},
                             // A row inside a group row: the vertical scroll shows the rest.
                             RomCase{"LimitsFromRow7", false, 7, "", 7},
                             // The last screenful of a map of 32 rows.
                             RomCase{"LimitsLastRow", false, 8, "", 8},
                             // Down 6 times and up once on the joypad.
                             RomCase{"LimitsScrolled", false, 0, "ddddddu", 5},
                             // Up at the first screenful stays there: the down after it moves one row.
                             RomCase{"LimitsStopsAtTop", false, 0, "uud", 1},
                             // Down at the last screenful (row 8 of 32) stays there.
                             RomCase{"LimitsStopsAtBottom", false, 6, "ddddu", 7}),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr std::size_t kShortMapRows = 8;

// The limits set cut to 8 rows with `palette`, encoded, drawn by preview and built into a ROM for
// `system` with `rom_options`; a failing command fails the test.
void WriteShortMapRom(TempFolder& folder, const std::string& palette, const std::string& system,
                      const std::vector<std::string>& rom_options) {
  ExportSetText set = LimitsSet();
  set.map.resize(kShortMapRows * 32 * 4);
  folder.Write("level.til", set.tiles);
  folder.Write("level.map", set.map);
  folder.Write("level.pal", palette);
  std::vector<std::string> rom = {"rom", "level.map", "--system", system};
  rom.insert(rom.end(), rom_options.begin(), rom_options.end());
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"encode", "level.map", "--label", "lvl"}, {"preview", "level.map", "--system", system},
        rom}) {
    const ProcessResult result = RunCli(command, folder.path());
    ASSERT_EQ(result.exit_status, 0) << command[0] << ": " << result.err;
  }
}

// `expected` followed by rows of `blank` levels up to `rows` rows.
void AddBlankRows(Levels& expected, const std::uint8_t (&blank)[3], std::size_t rows) {
  for (std::size_t pixel = expected.width * expected.height; pixel < expected.width * rows; ++pixel) {
    expected.values.insert(expected.values.end(), blank, blank + 3);
  }
  expected.height = rows;
}

// A map of 8 rows, shorter than the screen: below it the screen shows colour 0 of the first
// palette, as a blank tile does, not tile 0 again.
TEST(RomShortMapTest, RowsBelowTheMapAreBlank) {
  const std::string missing = MissingConsoleTool();
  if (!missing.empty()) GTEST_SKIP() << missing;
  TempFolder folder;
  const ExportSetText set = LimitsSet();
  ASSERT_NO_FATAL_FAILURE(WriteShortMapRom(folder, set.palette, "sms", {}));
  const RgbPicture snapshot = RunCartridge(folder.path(), folder.File("level.sms"), 1);
  Levels expected = PictureLevels(ReadPng(folder.File("level.preview.png")), 0, kShortMapRows * 8);
  // The colour %00BBGGRR as levels red, green, blue.
  const auto colour = static_cast<std::uint8_t>(std::stoi(set.palette.substr(0, 2), nullptr, 16));
  const std::uint8_t blank[3] = {static_cast<std::uint8_t>(colour & 3), static_cast<std::uint8_t>((colour >> 2) & 3),
                                 static_cast<std::uint8_t>((colour >> 4) & 3)};
  AddBlankRows(expected, blank, kScreenRows);
  EXPECT_EQ(FirstDifference(ScreenLevels(snapshot), expected, kScreenRows), "");
}

// The same in the Game Gear's window of 18 rows, from column 4: the rows below are its colour 0.
TEST(RomShortMapTest, GameGearRowsBelowTheMapAreBlank) {
  const std::string missing = MissingConsoleTool();
  if (!missing.empty()) GTEST_SKIP() << missing;
  TempFolder folder;
  const std::string palette = GameGearPaletteText();
  ASSERT_NO_FATAL_FAILURE(WriteShortMapRom(folder, palette, "gg", {"--column", "4"}));
  const RgbPicture snapshot = RunCartridge(folder.path(), folder.File("level.gg"), 1, "", "gamegear");
  Levels expected =
      GameGearLevels(ReadPng(folder.File("level.preview.png")), 4 * 8, 0, kGameGearWidth, kShortMapRows * 8);
  // The word $0BGR as levels red, green, blue.
  const auto colour = static_cast<unsigned>(std::stoi(palette.substr(0, 4), nullptr, 16));
  const std::uint8_t blank[3] = {static_cast<std::uint8_t>(colour & 15), static_cast<std::uint8_t>((colour >> 4) & 15),
                                 static_cast<std::uint8_t>((colour >> 8) & 15)};
  AddBlankRows(expected, blank, kGameGearHeight);
  EXPECT_EQ(FirstDifference(GameGearLevels(snapshot, 0, 0), expected, kGameGearHeight), "");
}

struct GameGearCase {
  const char* name;
  bool example_set;          // else the limits set, 32 rows high
  std::size_t row, column;   // --row, --column
  const char* presses;       // on the pad: "u" up, "d" down, "l" left, "r" right; a capital held
  std::size_t shown_row, shown_column;  // the map's row and column expected at the window's top left
};

void PrintTo(const GameGearCase& test, std::ostream* out) { *out << test.name; }

class GameGearRomTest : public ::testing::TestWithParam<GameGearCase> {};

// MAME's gamegear runs the cartridge without a boot ROM; its snapshot is the 160 x 144 window.
TEST_P(GameGearRomTest, WindowShowsPreviewsRowsAndColumns) {
  const std::string missing = MissingConsoleTool();
  if (!missing.empty()) GTEST_SKIP() << missing;
  const GameGearCase& test = GetParam();
  TempFolder folder;
  WriteEncodedSet(folder.path(), test.example_set, "level", "lvl", "gg");
  if (::testing::Test::HasFailure()) return;
  const ProcessResult built = RunCli({"rom", "level.map", "--system", "gg", "--row", std::to_string(test.row),
                                      "--column", std::to_string(test.column)},
                                     folder.path());
  ASSERT_EQ(built.exit_status, 0) << built.err;

  const std::string presses = test.presses;
  if (!presses.empty()) folder.Write("presses.txt", presses);
  const std::string script = presses.empty() ? "" : PLENTHOR_CONSOLE_TEST_DIR "/joypad.lua";
  // The presses start after half a second and take 8 frames each, a held one 24; MAME counts
  // whole seconds.
  std::size_t frames = 30;
  for (const char letter : presses) frames += std::isupper(static_cast<unsigned char>(letter)) ? 24 : 8;
  const double seconds = static_cast<double>(1 + (frames + 59) / 60);
  const RgbPicture snapshot = RunCartridge(folder.path(), folder.File("level.gg"), seconds, script, "gamegear");
  const RgbPicture preview = ReadPng(folder.File("level.preview.png"));
  EXPECT_EQ(FirstDifference(GameGearLevels(snapshot, 0, 0),
                            GameGearLevels(preview, test.shown_column * 8, test.shown_row * 8), kGameGearHeight),
            "");
}

INSTANTIATE_TEST_SUITE_P(
    Windows, GameGearRomTest,
    ::testing::Values(
        // The lakeside's top left corner.
        GameGearCase{"ExampleTopLeft", true, 0, 0, "", 0, 0},
        // A middle row and column, and the last ones the window takes (row 10 of 28, column 12 of 32).
        GameGearCase{"ExampleRowAndColumn", true, 5, 7, "", 5, 7},
        GameGearCase{"ExampleLastRowAndColumn", true, 10, 12, "", 10, 12},
        // Right 5, down 4, left once, up once: a middle row and column of the limits set, each
        // direction a step; down passes the name table's 28-row wrap.
        GameGearCase{"LimitsScrolledEveryWay", false, 6, 0, "rrrrrddddlu", 9, 4},
        // At the right and bottom edges (column 12, row 14 of 32) the pad stays; then left and up move.
        GameGearCase{"LimitsStopsAtRightAndBottom", false, 13, 11, "rrrddlu", 13, 11},
        // At the left and top edges the pad stays; then right and down move.
        GameGearCase{"LimitsStopsAtLeftAndTop", false, 1, 1, "uullrd", 1, 1},
        // Held right, then held down, each long enough for the first repeat: two steps each.
        GameGearCase{"LimitsHeldRepeats", false, 0, 0, "RDl", 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plenthor::testing
