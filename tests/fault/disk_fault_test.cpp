// Full disks, paths through files, and files that change length while they are read.
#include <gtest/gtest.h>

#include "runtime/file_system.hpp"
#include "runtime/input_file.hpp"
#include "runtime/runtime_error.hpp"
#include "tests/support/device_node.hpp"
#include "tests/support/encode_alone.hpp"
#include "tests/support/expect_error.hpp"
#include "tests/support/hex_bytes.hpp"
#include "tests/support/process.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/bin_to_listing.hpp"

namespace plenthor {
namespace {

using testing::ReadText;
using testing::TempFolder;

// Gives each test its own device node that answers writes as a full disk does, and a folder for
// the inputs.
class DiskFault : public ::testing::Test {
 protected:
  void SetUp() override {
    // Where the node cannot be made, the skip keeps the test body from running and reports why.
    if (!full_.made()) GTEST_SKIP() << full_.why();
  }
  void TearDown() override {
    // TearDown runs after a skip too, when there is no device to look at.
    if (full_.made()) {
      // Code that swaps a finished file into the output path, or deletes the path after a failure,
      // would leave no device here.
      EXPECT_TRUE(runtime::IsDevice(full_.path())) << "the device was replaced";
    }
  }
  const testing::DeviceNode full_{testing::DeviceNode::Kind::kFull};
  TempFolder folder_;
};

TEST_F(DiskFault, ListingToFullDiskSaysDiskFull) {
  const std::string input = folder_.Write("data.bin", std::string(5000, 'x'));
  for (tools::ListingMode mode : {tools::ListingMode::Byte, tools::ListingMode::Word, tools::ListingMode::CompressedData}) {
    testing::ExpectErrorText(
        [&] {
          // The modes share one device, so each conversion must also leave it in place for the
          // next.
          tools::ConvertBinToListing(
              {.input_file = input, .label = "l", .mode = mode, .output_file = full_.path()});
        },
        "Disk full");
  }
  EXPECT_EQ(ReadText(input), std::string(5000, 'x'));
}

TEST_F(DiskFault, CliReportsDiskFull) {
  folder_.Write("data.bin", std::string(100, 'x'));
  // A valid stream of four planes with two elements each, so `decode` gets as far as writing and
  // fails there, not on its input.
  folder_.Write("tiles.cbn", testing::HexBytes("02 55 00 02 33 00 02 0F 00 82 00 FF 00"));
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"bin2asm", "data.bin", full_.path(), "--mode", "data"},
        std::vector<std::string>{"decode", "tiles.cbn", full_.path()}}) {
    const testing::ProcessResult result = testing::RunCli(arguments, folder_.path());
    EXPECT_EQ(result.exit_status, 1) << arguments[0];
    // Compares the whole error output, so a second message or a missing file name fails as well.
    EXPECT_EQ(result.err, "plenthor-cli: " + full_.path() + ": Disk full\n") << arguments[0];
  }
}

TEST(PathFault, FileUsedAsFolder) {
  TempFolder folder;
  const std::string tile = folder.Write("level.til", "01234567");
  testing::ExpectErrorText([&] { runtime::InputFile file(tile + "/inner.til"); }, "Invalid filename");
  testing::ExpectErrorText(
      [&] { testing::EncodeTilesAlone(tile, "l", tile + "/level"); },
      "Invalid filename");
  testing::ExpectErrorText(
      [&] {
        tools::ConvertBinToListing(
            {.input_file = tile, .label = "l", .mode = tools::ListingMode::Byte, .output_file = tile + "/out.asm"});
      },
      "Invalid filename");
  EXPECT_EQ(ReadText(tile), "01234567");
}

TEST(ChangingFile, ShrinkingAfterOpenIsReadBeyondEnd) {
  TempFolder folder;
  const std::string name = folder.Write("level.til", std::string(200000, '0'));
  runtime::InputFile file(name);
  std::filesystem::resize_file(name, 10);
  // Only 10 of the 200000 bytes are left; the read must fail, not return a short result.
  testing::ExpectErrorText([&] { file.ReadAll(); }, "Read beyond end of file");
}

TEST(ChangingFile, GrowingAfterOpenReadsTheLengthAtOpen) {
  TempFolder folder;
  const std::string name = folder.Write("level.til", "0123");
  runtime::InputFile file(name);
  folder.Write("level.til", "0123456789");
  // The file now holds 10 bytes, but the 4 counted at opening decide how much is read.
  EXPECT_EQ(file.ReadAll().size(), 4u);
}

}  // namespace
}  // namespace plenthor
