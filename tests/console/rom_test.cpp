// plenthor-cli rom in MAME: the ROM's screen must show preview's rows, from --row and after scrolling.
#include <gtest/gtest.h>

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
  bool example_set;        // else the limits set, 32 rows high
  std::size_t row;         // --row
  const char* lua_script;  // presses on the joypad, or none
  std::size_t shown_row;   // the map row expected at the top of the screen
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

  const std::string script = test.lua_script[0] ? PLENTHOR_CONSOLE_TEST_DIR "/" + std::string(test.lua_script) : "";
  const RgbPicture snapshot = RunCartridge(folder.path(), folder.File("level.sms"), script.empty() ? 1 : 3, script);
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
                             RomCase{"LimitsScrolled", false, 0, "scroll_down.lua", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plenthor::testing
