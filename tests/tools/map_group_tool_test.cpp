// The binary map group tool: counting lines, the unique group and index files, and its refusals.
#include "tools/map_group_tool.hpp"

#include <gtest/gtest.h>

#include <numeric>

#include "runtime/runtime_error.hpp"
#include "tests/support/expect_error.hpp"
#include "tests/support/hex_bytes.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::tools {
namespace {

using testing::Exists;
using testing::HexBytes;
using testing::ReadBytes;
using testing::Repeat;
using testing::TempFolder;

// Entries in one map row. A group is 4 by 4 entries, so a band of four rows holds 8 groups, 128
// entries or 256 bytes.
constexpr std::size_t kRow = 32;

// Entries as the tool reads them: little-endian 16-bit records.
std::vector<std::uint8_t> EntryBytes(const std::vector<std::uint16_t>& entries) {
  std::vector<std::uint8_t> bytes;
  for (std::uint16_t entry : entries) {
    bytes.push_back(static_cast<std::uint8_t>(entry & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(entry >> 8));
  }
  return bytes;
}

// Each entry equals its own position, so no two groups are alike and a group's content tells where
// it was read. That holds up to 65536 entries, far above the 4224 used here.
std::vector<std::uint16_t> CountingMap(std::size_t entries) {
  std::vector<std::uint16_t> map(entries);
  std::iota(map.begin(), map.end(), 0);
  return map;
}

// Every entry of group k holds the value k mod `distinct`, so groups repeat non-adjacently.
std::vector<std::uint16_t> RepeatingGroupsMap(std::size_t rows, std::uint16_t distinct) {
  std::vector<std::uint16_t> map(rows * kRow);
  for (std::size_t i = 0; i < map.size(); ++i) {
    // The band of four rows gives the multiple of 8 and the column the rest. Entry 133 is in row
    // 4, column 5: band 1, second group, so group 9, which holds 0 when `distinct` is 3.
    const std::size_t group = (i / kRow / 4) * 8 + (i % kRow) / 4;
    map[i] = static_cast<std::uint16_t>(group % distinct);
  }
  return map;
}

// Runs the tool with a scripted save dialog and keeps what it reports and how often it asked for a
// name. Tests that need a folder without earlier outputs, or an input that is not there, call Run
// with a path; the others pass bytes.
class MapGroupTool : public ::testing::Test {
 protected:
  // Runs the tool on `input` with "level.bin" as the chosen name, or a cancelled dialog.
  // Stale outputs are put in place first, so every run also shows that they are replaced.
  void Run(const std::vector<std::uint8_t>& input, bool cancel = false) {
    const std::string input_file = folder_.Write("level.map", input);
    folder_.Write("level.bin", std::string(5000, 'x'));
    folder_.Write("level.bin.etr", std::string(5000, 'x'));
    Run(input_file, cancel);
  }
  // Leaves the folder as the test prepared it, which the tests that count files or expect no
  // output rely on.
  void Run(const std::string& input_file, bool cancel = false) {
    EncodeMapGroups(
        {input_file},
        [this, cancel]() -> std::optional<std::string> {
          // Counted before the answer is chosen, so a cancelled dialog counts as well and 0 means
          // that the tool stopped before asking.
          ++name_requests_;
          if (cancel) return std::nullopt;
          return Output();
        },
        messages_);
  }
  std::string Output() const { return folder_.File("level.bin"); }
  std::vector<std::uint8_t> UniqueFile() const { return ReadBytes(Output()); }
  std::vector<std::uint8_t> IndexFile() const { return ReadBytes(IndexFileName(Output())); }
  const std::vector<std::string>& Lines() const { return messages_.lines(); }

  TempFolder folder_;
  common::MessageLines messages_;
  int name_requests_ = 0;
};

TEST_F(MapGroupTool, IndexFileNameKeepsTheChosenExtension) {
  EXPECT_EQ(IndexFileName("/maps/level.bin"), "/maps/level.bin.etr");
  EXPECT_EQ(IndexFileName("level"), "level.etr");
}

TEST_F(MapGroupTool, DistinctGroupsKeepGroupOrder) {
  Run(EntryBytes(CountingMap(kRow * 8)));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"total groups = 16", "total unique groups = 16"}));
  EXPECT_EQ(name_requests_, 1);

  std::vector<std::uint16_t> group_list;
  for (std::size_t group = 0; group < 16; ++group) {
    // Group 9 starts at 128 + 4 = 132, and its four lines start at 132, 164, 196 and 228. The
    // unique file must hold the 16 entries of a group together, line by line, although they lie 32
    // apart in the map.
    const std::size_t first = 128 * (group / 8) + 4 * (group % 8);
    for (std::size_t line = 0; line < 4; ++line) {
      for (std::size_t column = 0; column < 4; ++column) {
        group_list.push_back(static_cast<std::uint16_t>(first + kRow * line + column));
      }
    }
  }
  EXPECT_EQ(UniqueFile(), EntryBytes(group_list));
  // Without repeats every group is its own first occurrence, so the index simply counts up.
  std::vector<std::uint8_t> index(16);
  std::iota(index.begin(), index.end(), 0);
  EXPECT_EQ(IndexFile(), index);
}

TEST_F(MapGroupTool, EqualGroupsShareOneUniqueGroupStoredAsRead) {
  Run(EntryBytes(std::vector<std::uint16_t>(kRow * 8, 0x12AB)));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"total groups = 16", "total unique groups = 1"}));
  // One group of 16 entries is 32 bytes, and 0x12AB keeps the low byte first as in the input.
  EXPECT_EQ(UniqueFile(), Repeat(HexBytes("AB 12"), 16));
  EXPECT_EQ(IndexFile(), std::vector<std::uint8_t>(16, 0));
}

TEST_F(MapGroupTool, RepeatedGroupGetsItsFirstIndex) {
  Run(EntryBytes(RepeatingGroupsMap(8, 3)));
  EXPECT_EQ(Lines().back(), "total unique groups = 3");
  EXPECT_EQ(UniqueFile(), EntryBytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
                                      1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  //
                                      2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
  // The 16 groups hold 0, 1, 2, 0 and so on, and unique groups are numbered by first appearance,
  // so each index equals the group's value. The equal groups are never neighbours, so comparing
  // only with the previous group would not find them.
  EXPECT_EQ(IndexFile(), HexBytes("00 01 02 00 01 02 00 01 02 00 01 02 00 01 02 00"));
}

TEST_F(MapGroupTool, BytesAfterTheLastGroupRowChangeNothingAndAreNamed) {
  const std::vector<std::uint8_t> map = EntryBytes(CountingMap(kRow * 8));
  Run(map);
  EXPECT_EQ(Lines().back(), "total unique groups = 16") << "whole group rows leave nothing out";
  const std::vector<std::uint8_t> unique = UniqueFile();
  const std::vector<std::uint8_t> index = IndexFile();

  struct Case {
    const char* name;
    std::vector<std::uint8_t> tail;
    const char* left_out;
  };
  // Each tail is shorter than the 32 bytes of a group, the longest being 15 entries and an odd
  // byte. Such a rest is reported and skipped, while the longer rests in
  // InputFailuresStopBeforeAnyLine, 26 entries and more, are refused.
  for (const Case& c : {
           Case{"odd last byte", {0x7F}, "the last 1 byte of FILE, which fills"},
           Case{"10 entries", std::vector<std::uint8_t>(20, 0x33), "the last 20 bytes of FILE, which fill"},
           Case{"15 entries and an odd byte", std::vector<std::uint8_t>(31, 0x44), "the last 31 bytes of FILE, which fill"},
       }) {
    std::vector<std::uint8_t> input = map;
    input.insert(input.end(), c.tail.begin(), c.tail.end());
    // A new collector, so that Lines() holds this run's lines alone.
    messages_ = {};
    Run(input);
    std::string left_out = c.left_out;
    // The path of the temporary folder is known only at run time, so the table holds FILE in its
    // place.
    left_out.replace(left_out.find("FILE"), 4, folder_.File("level.map"));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"total groups = 16", "total unique groups = 16",
                                                 "Left out: " + left_out +
                                                     " no whole group row (4 map rows of 32 entries, 256 bytes)"}))
        << c.name;
    EXPECT_EQ(UniqueFile(), unique) << c.name;
    EXPECT_EQ(IndexFile(), index) << c.name;
  }
}

TEST_F(MapGroupTool, FewerThanSixteenEntriesWriteEmptyFiles) {
  // 15 entries are one short of a group, so there are no groups at all. The tool still asks for a
  // name and replaces both earlier files with empty ones.
  Run(EntryBytes(CountingMap(15)));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"total groups = 0", "total unique groups = 0",
                                               "Left out: the last 30 bytes of " + folder_.File("level.map") +
                                                   ", which fill no whole group row (4 map rows of 32 entries, 256 bytes)"}));
  EXPECT_TRUE(UniqueFile().empty());
  EXPECT_TRUE(IndexFile().empty());
}

TEST_F(MapGroupTool, TwoHundredFiftySixUniqueGroupsAreIndexed) {
  // 32 bands of 8 groups make 256, the most a one-byte index can number: the last one is 255.
  Run(EntryBytes(CountingMap(kRow * 4 * 32)));
  EXPECT_EQ(Lines().back(), "total unique groups = 256");
  ASSERT_EQ(IndexFile().size(), 256u);
  EXPECT_EQ(IndexFile().back(), 255);
  EXPECT_EQ(UniqueFile().size(), 256u * 32);
}

TEST_F(MapGroupTool, CancelledSaveKeepsTheLinesAndWritesNothing) {
  const std::string input_file = folder_.Write("level.map", EntryBytes(CountingMap(kRow * 8)));
  Run(input_file, /*cancel=*/true);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"total groups = 16", "total unique groups = 16"}));
  EXPECT_EQ(name_requests_, 1);
  // The path form of Run puts no earlier outputs in place, so the input must be the only file in
  // the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1);
}

TEST_F(MapGroupTool, MoreUniqueGroupsThanAByteIndexesAreRefusedAfterTheLines) {
  // One band more than the limit allows: 33 times 8 is 264 groups.
  const std::string input_file = folder_.Write("level.map", EntryBytes(CountingMap(kRow * 4 * 33)));
  testing::ExpectErrorText([&] { Run(input_file); },
                           "Too many unique MapTile groups: 264 (the one-byte group index addresses at most 256)");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"total groups = 264", "total unique groups = 264"}));
  // The refusal comes after the counts are reported but before a name is asked for, so no one
  // picks a file that cannot be written.
  EXPECT_EQ(name_requests_, 0);
  EXPECT_FALSE(Exists(Output()));
  EXPECT_FALSE(Exists(IndexFileName(Output())));
}

TEST_F(MapGroupTool, BothOutputsAreReplacedTogetherOrNeither) {
  const std::string input_file = folder_.Write("level.map", EntryBytes(CountingMap(kRow * 8)));
  folder_.Write("level.bin", "earlier groups");
  // The index file cannot be made where a folder has its name.
  std::filesystem::create_directory(IndexFileName(Output()));
  EXPECT_THROW(Run(input_file), runtime::RuntimeError);
  EXPECT_EQ(testing::ReadText(Output()), "earlier groups");
  // The three are the map, the earlier group file and the folder standing in the index file's
  // place.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 3) << "a temporary file was left";

  // With the empty folder gone the same input succeeds, which shows that the folder alone caused
  // the error.
  std::filesystem::remove(IndexFileName(Output()));
  Run(input_file);
  EXPECT_EQ(UniqueFile().size(), 16u * 32);
  EXPECT_EQ(IndexFile().size(), 16u);
}

TEST_F(MapGroupTool, InputFailuresStopBeforeAnyLine) {
  struct Case {
    const char* name;
    std::string input_file;
    std::string error;
  };
  const std::string kNotWholeRows = "The map must be 32 entries wide and a multiple of 4 rows high: its ";
  // The count in each message is of whole entries: 255 bytes are 127, the odd byte ignored. 192
  // leaves 64 entries over a multiple of 128, and 1050 leaves 26, so each has at least the 16
  // entries of a group left over.
  const std::vector<Case> cases = {
      {"no file chosen", "", "File not found"},
      {"missing file", folder_.File("missing.map"), "File not found"},
      // Each of these holds a group whose last lines lie past the end of the file.
      {"32 x 6 map", folder_.Write("short.map", EntryBytes(CountingMap(kRow * 6))),
       kNotWholeRows + "192 entries are not a multiple of 128"},
      {"255 bytes", folder_.Write("255.map", std::string(255, '\1')), kNotWholeRows + "127 entries are not a multiple of 128"},
      {"2100 bytes", folder_.Write("2100.map", std::string(2100, '\1')),
       kNotWholeRows + "1050 entries are not a multiple of 128"},
  };
  for (const Case& c : cases) {
    try {
      Run(c.input_file);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const runtime::RuntimeError& error) {
      EXPECT_EQ(error.what(), c.error) << c.name;
    }
    // The messages and the request count carry over from case to case, so a line or a request from
    // any earlier case would show here too.
    EXPECT_TRUE(Lines().empty()) << c.name;
    EXPECT_EQ(name_requests_, 0) << c.name;
    EXPECT_FALSE(Exists(Output())) << c.name;
    EXPECT_FALSE(Exists(IndexFileName(Output()))) << c.name;
  }
}

}  // namespace
}  // namespace plenthor::tools
