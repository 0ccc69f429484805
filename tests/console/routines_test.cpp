// The Z80 routines in MAME: a set encoded by plenthor-cli, unpacked and drawn on the console, must show
// what preview draws from the same listings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/console/console_harness.hpp"
#include "tests/support/process.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::testing {
namespace {

struct RoutinesCase {
  const char* name;
  bool example_set;             // else the limits set
  std::size_t first_group_row;  // DrawMap's first group row
  std::size_t group_rows;       // and how many it draws
  bool frame_interrupt;         // the routines run with a frame interrupt on
};

// ctest shows the case by its name.
void PrintTo(const RoutinesCase& test, std::ostream* out) { *out << test.name; }

class RoutinesTest : public ::testing::TestWithParam<RoutinesCase> {};

// The colours as the console takes them, from the set's palette text.
std::string ColoursListing(const std::string& palette_text) {
  std::string listing = "Colours:\n";
  for (std::size_t at = 0; at + 1 < palette_text.size(); at += 2) {
    listing += "        .db 0x" + palette_text.substr(at, 2) + "\n";
  }
  return listing;
}

TEST_P(RoutinesTest, ScreenShowsPreviewsRows) {
  const std::string missing = MissingConsoleTool();
  if (!missing.empty()) GTEST_SKIP() << missing;
  const RoutinesCase& test = GetParam();
  TempFolder folder;
  const ExportSetText set = WriteEncodedSet(folder.path(), test.example_set, "set", "set");
  if (::testing::Test::HasFailure()) return;
  folder.Write("colours.inc", ColoursListing(set.palette));

  const std::string cartridge = folder.File("show.sms");
  ASSERT_NO_FATAL_FAILURE(AssembleCartridge(
      folder.path(), PLENTHOR_CONSOLE_TEST_DIR "/show_set.s",
      {"FirstGroupRow=" + std::to_string(test.first_group_row), "GroupRows=" + std::to_string(test.group_rows),
       std::string("FrameInterrupt=") + (test.frame_interrupt ? "1" : "0")},
      cartridge));
  const RgbPicture snapshot = RunCartridge(folder.path(), cartridge, 1);
  const std::size_t rows = std::min<std::size_t>(test.group_rows * 32, 192);
  const RgbPicture preview = ReadPng(folder.File("set.preview.png"));
  EXPECT_EQ(FirstDifference(ScreenLevels(snapshot), PictureLevels(preview, test.first_group_row * 32, rows), rows), "");
}

INSTANTIATE_TEST_SUITE_P(Sets, RoutinesTest,
                         ::testing::Values(
                             // The lakeside: flips, both palettes, all 7 group rows the name table holds.
                             RoutinesCase{"Example", true, 0, 7, false},
                             // Blocks at their limits, drawn from the second group row of a taller map.
                             RoutinesCase{"LimitsFromSecondRow", false, 1, 7, false},
                             // One group row: the rows after it are not the routine's to write.
                             RoutinesCase{"LimitsOneRow", false, 5, 1, false},
                             // Called with interrupts on, a frame handler reading the status port
                             // between and after the routines.
                             RoutinesCase{"ExampleFrameInterrupt", true, 0, 7, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plenthor::testing
