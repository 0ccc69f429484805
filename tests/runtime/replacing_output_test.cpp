// Outputs replaced whole through a temporary file beside them, or written in place when they are
// no regular file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "runtime/replacing_output.hpp"
#include "runtime/runtime_error.hpp"
#include "tests/support/expect_error.hpp"
#include "tests/support/platform_expectations.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::runtime {
namespace {

using testing::ReadText;
using testing::TempFolder;

const std::string kEarlier("earlier\0bytes\r\n", 15);

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::vector<std::string> Names(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(testing::Utf8String(entry.path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReplacingOutput, CommitReplacesTheEarlierFileOnlyThen) {
  TempFolder folder;
  const std::string name = folder.Write("out.bin", kEarlier);
  // Larger than any buffer, so bytes reach the disk before the commit.
  const std::string fresh(300000, 'n');
  ReplacingOutput output(name);
  output.Write(Bytes(fresh));
  output.Write(Bytes(fresh));
  EXPECT_EQ(ReadText(name), kEarlier);
  const std::vector<std::string> while_writing = Names(folder);
  ASSERT_EQ(while_writing.size(), 2u);
  EXPECT_EQ(while_writing[0].substr(0, 9), ".out.bin.") << "the temporary file lies beside the output";
  output.Commit();
  EXPECT_EQ(ReadText(name), fresh + fresh);
  EXPECT_EQ(Names(folder), std::vector<std::string>{"out.bin"});
}

TEST(ReplacingOutput, WithoutCommitLeavesTheEarlierFileOrNoneAndNoTemporaryFile) {
  for (bool earlier : {true, false}) {
    TempFolder folder;
    const std::string name = folder.File("out.bin");
    if (earlier) folder.Write("out.bin", kEarlier);
    try {
      ReplacingOutput output(name);
      output.Write(Bytes(std::string(200000, 'x')));
      throw std::runtime_error("the command failed");
    } catch (const std::runtime_error&) {
    }
    if (earlier) {
      EXPECT_EQ(ReadText(name), kEarlier);
      EXPECT_EQ(Names(folder), std::vector<std::string>{"out.bin"});
    } else {
      EXPECT_TRUE(Names(folder).empty());
    }
  }
}

TEST(ReplacingOutput, ANameWithoutAFolderGoesInTheCurrentOne) {
  TempFolder folder;
  testing::CurrentDirectoryGuard inside(folder.path());
  ReplacingOutput output("plain.bin");
  output.Write(Bytes("abc"));
  output.Commit();
  EXPECT_EQ(ReadText(folder.File("plain.bin")), "abc");
  EXPECT_EQ(Names(folder), std::vector<std::string>{"plain.bin"});
}

TEST(ReplacingOutput, ErrorsNameTheOutput) {
  TempFolder folder;
  const std::string in_missing_folder = folder.File("missing/out.bin");
  testing::ExpectErrorAbout([&] { ReplacingOutput output(in_missing_folder); }, in_missing_folder,
                            testing::kMissingFolderText);
}

TEST(ReplacingOutput, AFullDeviceIsWrittenInPlaceAndItsFailureNamesIt) {
  if (!testing::HasFullDevice()) GTEST_SKIP() << testing::kFullDevice << " is not here";
  testing::ExpectErrorAbout(
      [] {
        ReplacingOutput output(testing::kFullDevice);
        output.Write(Bytes(std::string(1 << 20, 'f')));
        output.Commit();
      },
      testing::kFullDevice, "Disk full");
}

}  // namespace
}  // namespace plenthor::runtime
