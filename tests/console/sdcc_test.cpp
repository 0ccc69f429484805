// The C routines in MAME: show_set.c, built with SDCC, plenthor_sdcc.s and the project's start-up,
// must show what preview draws, as the GNU as program does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/console/console_harness.hpp"
#include "tests/support/process.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::testing {
namespace {

// sdasz80 reads hex as "0x": the listings as its programs take them.
void WriteForSdas(const TempFolder& folder, const std::string& from, const std::string& to) {
  // Each dollar sign becomes "0x" and the rest is copied unchanged, so "$3F" turns into "0x3F".
  // Context is not looked at: a dollar sign inside a listing's comment changes too.
  std::string text = ReadText(folder.File(from));
  std::string converted;
  for (char character : text) converted += character == '$' ? std::string("0x") : std::string(1, character);
  folder.Write(to, converted);
}

// The program runs in `folder`, so bare names such as "crt0.rel" are written and found there.
// ASSERT_EQ returns from this function alone, which is why the test wraps its calls in
// ASSERT_NO_FATAL_FAILURE: without that, a failed step would let the later ones run on missing
// files.
void Build(const std::string& program, const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
  const ProcessResult result = RunProcess(program, arguments, folder);
  ASSERT_EQ(result.exit_status, 0) << program << " failed:\n" << result.out << result.err;
}

struct SdccCase {
  const char* name;
  bool example_set;
  std::size_t first_group_row;
  std::size_t group_rows;
  bool by_rows;  // plenthor_draw_row for each row instead of plenthor_draw_map
};

// ctest shows the case by its name.
void PrintTo(const SdccCase& test, std::ostream* out) { *out << test.name; }

class SdccTest : public ::testing::TestWithParam<SdccCase> {};

TEST_P(SdccTest, ScreenShowsPreviewsRows) {
  std::string missing = MissingConsoleTool();
  if (missing.empty() && !std::filesystem::exists(PLENTHOR_SDCC)) missing = "SDCC not found (scripts/install-deps.sh --console)";
  if (!missing.empty()) GTEST_SKIP() << missing;
  const SdccCase& test = GetParam();
  TempFolder folder;
  const ExportSetText set = WriteEncodedSet(folder.path(), test.example_set, "set", "set");
  // WriteEncodedSet hands back a value, so a failure recorded inside it cannot end this test by
  // itself.
  if (::testing::Test::HasFailure()) return;
  for (const char* suffix : {".ctil", ".cmtl", ".cmp"}) WriteForSdas(folder, std::string("set") + suffix, std::string("set_sdas") + suffix);
  std::string colours;
  // Two hex digits make one byte: "3F00" gives two .db lines. show_set.c copies 32 bytes from
  // set_colours, so the text has to hold 64 digits.
  for (std::size_t at = 0; at + 1 < set.palette.size(); at += 2) colours += "        .db 0x" + set.palette.substr(at, 2) + "\n";
  folder.Write("colours_sdas.inc", colours);
  folder.Write("set_data.s", ReadText(PLENTHOR_CONSOLE_TEST_DIR "/set_data.s"));

  const std::string console = PLENTHOR_CONSOLE_DIR;
  const std::filesystem::path& at = folder.path();
  ASSERT_NO_FATAL_FAILURE(Build(PLENTHOR_SDASZ80, {"-o", "crt0.rel", console + "/plenthor_crt0.s"}, at));
  ASSERT_NO_FATAL_FAILURE(Build(PLENTHOR_SDASZ80, {"-o", "plenthor_sdcc.rel", console + "/plenthor_sdcc.s"}, at));
  ASSERT_NO_FATAL_FAILURE(Build(PLENTHOR_SDASZ80, {"-o", "set_data.rel", "set_data.s"}, at));
  // show_set.c tests BY_ROWS with #if, so it is passed as 0 or 1.
  ASSERT_NO_FATAL_FAILURE(Build(PLENTHOR_SDCC,
                                {"-mz80", "-I", console, "-DFIRST_GROUP_ROW=" + std::to_string(test.first_group_row),
                                 "-DGROUP_ROWS=" + std::to_string(test.group_rows),
                                 std::string("-DBY_ROWS=") + (test.by_rows ? "1" : "0"), "-c",
                                 PLENTHOR_CONSOLE_TEST_DIR "/show_set.c", "-o", "show_set.rel"},
                                at));
  // --no-std-crt0 leaves out SDCC's own start-up, and crt0.rel, first in the list, takes its
  // place. Data starts at 0xC000, in the console's RAM. show_set.c has the groups unpacked at
  // 0xC400, so static data must stay within the 1 KiB below that.
  ASSERT_NO_FATAL_FAILURE(Build(PLENTHOR_SDCC,
                                {"-mz80", "--no-std-crt0", "--code-loc", "0x0100", "--data-loc", "0xC000", "-o",
                                 "show.ihx", "crt0.rel", "show_set.rel", "plenthor_sdcc.rel", "set_data.rel"},
                                at));
  ASSERT_NO_FATAL_FAILURE(Build(PLENTHOR_MAKEBIN, {"-s", "32768", "show.ihx", "show.sms"}, at));

  const RgbPicture snapshot = RunCartridge(at, folder.File("show.sms"), 1);
  // A group row is 32 lines high and the comparison stops at 192 lines: 7 group rows make 224, cut
  // to 192, while 6 come to 192 exactly.
  const std::size_t rows = std::min<std::size_t>(test.group_rows * 32, 192);
  const RgbPicture preview = ReadPng(folder.File("set.preview.png"));
  EXPECT_EQ(FirstDifference(ScreenLevels(snapshot), PictureLevels(preview, test.first_group_row * 32, rows), rows), "");
}

INSTANTIATE_TEST_SUITE_P(Sets, SdccTest,
                         ::testing::Values(SdccCase{"Example", true, 0, 7, false},
                                           // The row count on the stack, and a first row past the top.
                                           SdccCase{"LimitsFromSecondRow", false, 1, 7, false},
                                           // The two row numbers on the stack, each row drawn alone.
                                           SdccCase{"LimitsByRows", false, 1, 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plenthor::testing
