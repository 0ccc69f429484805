// Outputs replaced whole through a temporary file beside them, or written in place when they are
// no regular file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "runtime/file_system.hpp"
#include "runtime/replacing_output.hpp"
#include "runtime/runtime_error.hpp"
#include "tests/support/byte_span.hpp"
#include "tests/support/device_node.hpp"
#include "tests/support/expect_error.hpp"
#include "tests/support/platform_expectations.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::runtime {
namespace {

using testing::ReadText;
using testing::TempFolder;

const std::string kEarlier("earlier\0bytes\r\n", 15);

TEST(ReplacingOutput, CommitReplacesTheEarlierFileOnlyThen) {
  TempFolder folder;
  const std::string name = folder.Write("out.bin", kEarlier);
  // Larger than any buffer, so bytes reach the disk before the commit.
  const std::string fresh(300000, 'n');
  ReplacingOutput output(name);
  output.Write(testing::BytesOf(fresh));
  output.Write(testing::BytesOf(fresh));
  EXPECT_EQ(ReadText(name), kEarlier);
  const std::vector<std::string> while_writing = folder.Names();
  ASSERT_EQ(while_writing.size(), 2u);
  EXPECT_EQ(while_writing[0].substr(0, 9), ".out.bin.") << "the temporary file lies beside the output";
  output.Commit();
  EXPECT_EQ(ReadText(name), fresh + fresh);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.bin"});
}

TEST(ReplacingOutput, WithoutCommitLeavesTheEarlierFileOrNoneAndNoTemporaryFile) {
  for (bool earlier : {true, false}) {
    TempFolder folder;
    const std::string name = folder.File("out.bin");
    if (earlier) folder.Write("out.bin", kEarlier);
    try {
      ReplacingOutput output(name);
      output.Write(testing::BytesOf(std::string(200000, 'x')));
      throw std::runtime_error("the command failed");
    } catch (const std::runtime_error&) {
    }
    if (earlier) {
      EXPECT_EQ(ReadText(name), kEarlier);
      EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.bin"});
    } else {
      EXPECT_TRUE(folder.Names().empty());
    }
  }
}

// An output name as long as a file system allows (255 bytes) leaves no room for a temporary name
// that copies it whole; the copy is cut short, between characters.
TEST(ReplacingOutput, ANameAsLongAsTheFileSystemAllowsIsReplaced) {
  struct Case {
    const char* what;
    std::string name;
    std::size_t copied;  // bytes of the name in the temporary's, between "." and ".XXXXXX"
  };
  std::string accented;
  for (int i = 0; i < 125; ++i) accented += "\xC3\xA9";  // e acute, two bytes of UTF-8
  for (const Case& c : {Case{"255 bytes", std::string(251, 'n') + ".bin", 247},
                        Case{"250 bytes of two-byte characters", accented + ".bin", 246},
                        Case{"247 bytes, copied whole", std::string(243, 's') + ".bin", 247}}) {
    TempFolder folder;
    const std::string name = folder.Write(c.name, kEarlier);
    ReplacingOutput output(name);
    output.Write(testing::BytesOf("fresh"));
    const std::vector<std::string> while_writing = folder.Names();
    ASSERT_EQ(while_writing.size(), 2u) << c.what;
    const std::string& temporary = while_writing[0];
    EXPECT_EQ(temporary.size(), c.copied + 8) << c.what;
    EXPECT_EQ(temporary.substr(0, 1), ".") << c.what;
    EXPECT_EQ(temporary.substr(1, c.copied), c.name.substr(0, c.copied)) << c.what;
    EXPECT_EQ(temporary.substr(c.copied + 1, 1), ".") << c.what;
    output.Commit();
    EXPECT_EQ(ReadText(name), "fresh") << c.what;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{c.name}) << c.what;
  }
}

TEST(ReplacingOutput, ANameWithoutAFolderGoesInTheCurrentOne) {
  TempFolder folder;
  testing::CurrentDirectoryGuard inside(folder.path());
  ReplacingOutput output("plain.bin");
  output.Write(testing::BytesOf("abc"));
  output.Commit();
  EXPECT_EQ(ReadText(folder.File("plain.bin")), "abc");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"plain.bin"});
}

TEST(ReplacingOutput, ErrorsNameTheOutput) {
  TempFolder folder;
  const std::string in_missing_folder = folder.File("missing/out.bin");
  testing::ExpectErrorAbout([&] { ReplacingOutput output(in_missing_folder); }, in_missing_folder,
                            testing::kMissingOutputFolderText);
}

TEST(ReplacingOutput, AFullDeviceIsWrittenInPlaceAndItsFailureNamesIt) {
  const testing::DeviceNode full(testing::DeviceNode::Kind::kFull);
  if (!full.made()) GTEST_SKIP() << full.why();
  // Both a failed write and a failure when the last bytes are flushed at the end.
  for (const std::size_t length : {std::size_t{1} << 20, std::size_t{10}}) {
    testing::ExpectErrorAbout(
        [&] {
          ReplacingOutput output(full.path());
          output.Write(testing::BytesOf(std::string(length, 'f')));
          output.Commit();
        },
        full.path(), "Disk full");
    EXPECT_TRUE(IsDevice(full.path())) << "the device was replaced";
  }
}

}  // namespace
}  // namespace plenthor::runtime
