// The C routines in MAME, built as the README builds them: the listings that encode writes with
// --syntax sdas, each assembled as it is, linked with plenthor_sdcc.s, the project's start-up and a C
// program compiled by SDCC under either calling convention. The screen must show what preview draws,
// as it does for the GNU as program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/console/console_harness.hpp"
#include "tests/support/process.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::testing {
namespace {

constexpr const char* kListingSuffixes[] = {"ctil", "cmtl", "cmp", "cpal"};

// The program runs in `folder`, so bare names such as "crt0.rel" are written and found there.
// ASSERT_EQ returns from this function alone, which is why the test wraps its calls in
// ASSERT_NO_FATAL_FAILURE: without that, a failed step would let the later ones run on missing
// files.
void Build(const std::string& program, const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
  const ProcessResult result = RunProcess(program, arguments, folder);
  ASSERT_EQ(result.exit_status, 0) << program << " failed:\n" << result.out << result.err;
}

// Why these tests cannot run here, or empty.
std::string MissingSdccTool() {
  std::string missing = MissingConsoleTool();
  if (missing.empty() && !std::filesystem::exists(PLENTHOR_SDCC)) missing = "SDCC not found (scripts/install-deps.sh --console)";
  return missing;
}

// The screen against preview's picture of the set, from group row `first_group_row` on.
void ExpectScreenShowsPreview(const std::filesystem::path& folder, const std::string& cartridge,
                              const std::string& preview, std::size_t first_group_row, std::size_t group_rows) {
  const RgbPicture snapshot = RunCartridge(folder, cartridge, 1);
  const std::size_t rows = std::min<std::size_t>(group_rows * 32, 192);
  EXPECT_EQ(FirstDifference(ScreenLevels(snapshot), PictureLevels(ReadPng(preview), first_group_row * 32, rows), rows),
            "");
}

// The bytes linked at $8000-$BFFF moved to ROM bank `bank` (at bank x 16 KiB), as a ROM tool for
// the mapper lays out a bank; where they were linked only $FF remains, so the screen shows the
// level only when the program maps that bank at $8000.
void MoveToBank(const std::string& rom, int bank) {
  constexpr std::size_t kBankBytes = 16384;
  std::string bytes = ReadText(rom);
  ASSERT_EQ(bytes.size(), 3 * kBankBytes);
  bytes.resize((bank + 1) * kBankBytes, '\xFF');
  bytes.replace(bank * kBankBytes, kBankBytes, bytes.substr(2 * kBankBytes, kBankBytes));
  bytes.replace(2 * kBankBytes, kBankBytes, kBankBytes, '\xFF');
  WriteFile(rom, bytes);
}

struct SdccCase {
  const char* name;
  bool example_set;
  std::size_t first_group_row;
  std::size_t group_rows;
  bool by_rows;          // plenthor_draw_row for each row instead of plenthor_draw_map
  int sdcccall;          // the program's calling convention (--sdcccall)
  bool frame_interrupt;  // the functions run with the frame interrupt on, as under SMSlib
  int bank;              // the listings in area _BANK<bank> (3 or more), linked at $8000 and mapped there; 0: _CODE
};

// ctest shows the case by its name.
void PrintTo(const SdccCase& test, std::ostream* out) { *out << test.name; }

class SdccTest : public ::testing::TestWithParam<SdccCase> {};

TEST_P(SdccTest, ScreenShowsPreviewsRows) {
  const std::string missing = MissingSdccTool();
  if (!missing.empty()) GTEST_SKIP() << missing;
  const SdccCase& test = GetParam();
  TempFolder folder;
  std::vector<std::string> options = {"--syntax", "sdas", "--palette-listing"};
  if (test.bank != 0) {
    options.insert(options.end(), {"--section", "_BANK" + std::to_string(test.bank)});
  }
  WriteEncodedSet(folder.path(), test.example_set, "set", "set", "sms", options);
  if (::testing::Test::HasFailure()) return;

  const std::string console = PLENTHOR_CONSOLE_DIR;
  const std::string convention = std::to_string(test.sdcccall);
  const std::filesystem::path& at = folder.path();
  ASSERT_NO_FATAL_FAILURE(Build(PLENTHOR_SDASZ80, {"-o", "crt0.rel", console + "/plenthor_crt0.s"}, at));
  ASSERT_NO_FATAL_FAILURE(Build(PLENTHOR_SDASZ80, {"-o", "plenthor_sdcc.rel", console + "/plenthor_sdcc.s"}, at));
  std::vector<std::string> link = {"-mz80", "--sdcccall", convention, "--no-std-crt0",
                                   "--code-loc", "0x0100", "--data-loc", "0xC000"};
  if (test.bank != 0) link.push_back("-Wl-b_BANK" + std::to_string(test.bank) + "=0x8000");
  link.insert(link.end(), {"-o", "show.ihx", "crt0.rel", "show_set.rel", "plenthor_sdcc.rel"});
  for (const char* suffix : kListingSuffixes) {
    const std::string object = std::string("set_") + suffix + ".rel";
    ASSERT_NO_FATAL_FAILURE(Build(PLENTHOR_SDASZ80, {"-o", object, std::string("set.") + suffix}, at));
    link.push_back(object);
  }
  ASSERT_NO_FATAL_FAILURE(Build(PLENTHOR_SDCC,
                                {"-mz80", "--sdcccall", convention, "-I", console,
                                 "-DFIRST_GROUP_ROW=" + std::to_string(test.first_group_row),
                                 "-DGROUP_ROWS=" + std::to_string(test.group_rows),
                                 std::string("-DBY_ROWS=") + (test.by_rows ? "1" : "0"),
                                 std::string("-DFRAME_INTERRUPT=") + (test.frame_interrupt ? "1" : "0"),
                                 "-DBANK=" + std::to_string(test.bank), "-c", PLENTHOR_CONSOLE_TEST_DIR "/show_set.c",
                                 "-o", "show_set.rel"},
                                at));
  ASSERT_NO_FATAL_FAILURE(Build(PLENTHOR_SDCC, link, at));
  const char* rom_bytes = test.bank != 0 ? "49152" : "32768";
  ASSERT_NO_FATAL_FAILURE(Build(PLENTHOR_MAKEBIN, {"-s", rom_bytes, "show.ihx", "show.sms"}, at));
  if (test.bank != 0) {
    ASSERT_NO_FATAL_FAILURE(MoveToBank(folder.File("show.sms"), test.bank));
  }

  ExpectScreenShowsPreview(at, folder.File("show.sms"), folder.File("set.preview.png"), test.first_group_row,
                           test.group_rows);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, SdccTest,
    ::testing::Values(SdccCase{"Example", true, 0, 7, false, 1, false, 0},
                      // The row count on the stack, and a first row past the top.
                      SdccCase{"LimitsFromSecondRow", false, 1, 7, false, 1, false, 0},
                      // The two row numbers on the stack, each row drawn alone.
                      SdccCase{"LimitsByRows", false, 1, 6, true, 1, false, 0},
                      // A program of the older convention passes every argument on the stack of its
                      // own functions; plenthor.h's declarations keep these calls in registers.
                      SdccCase{"LimitsFromSecondRowConvention0", false, 1, 7, false, 0, false, 0},
                      SdccCase{"LimitsByRowsConvention0", false, 1, 6, true, 0, false, 0},
                      // As a devkitSMS program runs: interrupts on, a frame handler reading the status
                      // port, the listings in a bank of their own (--section _BANK3) mapped at $8000.
                      SdccCase{"ExampleFrameInterruptBank3", true, 0, 7, false, 1, true, 3},
                      SdccCase{"ExampleFrameInterruptBank3Convention0", true, 0, 7, false, 0, true, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A C program of the README and its build commands, as the README shows them: the indented commands
// just above the C block that starts with `first_line` (a line ended by "\\" joined with the next),
// then the block.
struct ReadmeExample {
  std::vector<std::string> commands;
  std::string source;
};

ReadmeExample ReadmeC(const std::string& first_line) {
  const std::string readme = ReadText(PLENTHOR_README);
  const std::string fence = "```c\n" + first_line;
  const std::size_t start = readme.find(fence);
  if (start == std::string::npos) return {};
  const std::size_t end = readme.find("\n```\n", start);
  ReadmeExample example{{}, readme.substr(start + 5, end - start - 4)};
  // The lines before the fence: blank ones, then the indented commands up to the paragraph above.
  std::vector<std::string> lines;
  std::size_t line_end = start - 1;
  while (line_end != std::string::npos && line_end > 0) {
    const std::size_t line_start = readme.rfind('\n', line_end - 1);
    const std::size_t from = line_start == std::string::npos ? 0 : line_start + 1;
    const std::string line = readme.substr(from, line_end - from);
    if (!line.empty() && !line.starts_with("    ")) break;
    if (!line.empty()) lines.insert(lines.begin(), line.substr(4));
    line_end = line_start;
  }
  for (const std::string& line : lines) {
    if (!example.commands.empty() && example.commands.back().ends_with("\\")) {
      example.commands.back().pop_back();
      example.commands.back() += line;
    } else {
      example.commands.push_back(line);
    }
  }
  return example;
}

// Runs `commands` in `folder` as a user types them: plenthor-cli on the PATH, the routines from this
// source tree instead of the installed ones, and every sdcc given `sdcc_options` first.
void RunCommands(const std::vector<std::string>& commands, const std::filesystem::path& folder,
                 const std::string& sdcc_options) {
  const std::string installed = "/usr/share/doc/plenthor/console";
  std::string script = "set -e\nPATH='" + std::filesystem::path(CliPath()).parent_path().string() + "':$PATH\n" +
                       "sdcc() { command sdcc " + sdcc_options + " \"$@\"; }\n";
  for (std::string command : commands) {
    for (std::size_t at = command.find(installed); at != std::string::npos; at = command.find(installed, at)) {
      command.replace(at, installed.size(), PLENTHOR_CONSOLE_DIR);
    }
    script += command + "\n";
  }
  WriteFile(Utf8String(folder / "build.sh"), script);
  ASSERT_NO_FATAL_FAILURE(Build("/bin/sh", {"build.sh"}, folder));
}

class SdccReadmeTest : public ::testing::TestWithParam<int> {};

// The README's C twin of the GNU as program, built by its own commands, with either convention.
TEST_P(SdccReadmeTest, ShowsTheTopRowsOfTheMap) {
  const std::string missing = MissingSdccTool();
  if (!missing.empty()) GTEST_SKIP() << missing;
  const ReadmeExample example = ReadmeC("/* level.c:");
  ASSERT_FALSE(example.source.empty()) << "README.md has no C block starting with /* level.c:";
  ASSERT_GE(example.commands.size(), 5u) << "README.md has no commands above level.c";
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "art");
  WriteEncodedSet(folder.path() / "art", true, "level", "lvl1");
  if (::testing::Test::HasFailure()) return;
  folder.Write("level.c", example.source);
  ASSERT_NO_FATAL_FAILURE(RunCommands(example.commands, folder.path(), "--sdcccall " + std::to_string(GetParam())));

  // It draws 6 group rows: the 24 rows the screen shows.
  ExpectScreenShowsPreview(folder.path(), folder.File("level.sms"), folder.File("art/level.preview.png"), 0, 6);
}

INSTANTIATE_TEST_SUITE_P(Conventions, SdccReadmeTest, ::testing::Values(0, 1),
                         [](const auto& info) { return "Sdcccall" + std::to_string(info.param); });

// The README's devkitSMS recipe without what only devkitSMS has (SMSlib, crt0_sms, ihx2sms and the
// program that includes SMSlib.h): the listings encoded into area _BANK2 and Plenthor's objects
// assembled, as it writes them.
TEST(SdccDevkitsmsRecipe, BuildsPlenthorsObjectsAsWritten) {
  const std::string missing = MissingSdccTool();
  if (!missing.empty()) GTEST_SKIP() << missing;
  const ReadmeExample example = ReadmeC("/* main.c:");
  ASSERT_FALSE(example.source.empty()) << "README.md has no C block starting with /* main.c:";
  std::vector<std::string> commands;
  for (const std::string& command : example.commands) {
    const bool needs_devkitsms = command.find("SMSlib") != std::string::npos ||
                                 command.find("crt0_sms") != std::string::npos ||
                                 command.find("ihx2sms") != std::string::npos;
    if (!needs_devkitsms) commands.push_back(command);
  }
  ASSERT_EQ(commands.size(), 4u) << "the encode, CONSOLE, plenthor_sdcc.s and listing lines";
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "art");
  WriteEncodedSet(folder.path() / "art", true, "level", "lvl1");
  if (::testing::Test::HasFailure()) return;
  ASSERT_NO_FATAL_FAILURE(RunCommands(commands, folder.path(), ""));

  EXPECT_TRUE(std::filesystem::exists(folder.path() / "plenthor_sdcc.rel"));
  for (const char* suffix : kListingSuffixes) {
    // Every byte of the listing in the bank's area, none left in _CODE.
    const std::string object = ReadText(folder.File(std::string("level_") + suffix + ".rel"));
    EXPECT_NE(object.find("\nA _CODE size 0 "), std::string::npos) << suffix;
    EXPECT_NE(object.find("\nA _BANK2 size "), std::string::npos) << suffix;
    EXPECT_EQ(object.find("\nA _BANK2 size 0 "), std::string::npos) << suffix;
  }
}

}  // namespace
}  // namespace plenthor::testing
