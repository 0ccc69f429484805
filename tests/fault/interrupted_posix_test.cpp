// Commands ended from outside while they write: a signal that ends plenthor-cli removes its
// temporary file, and an input that another program cuts short while compress reads it is
// reported like any input that ends too soon. Either way the earlier output keeps its bytes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/background_process_posix.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor {
namespace {

using testing::ReadText;
using testing::TempFolder;

const std::string kEarlier("earlier\0output\r\n", 16);
// A file of zeros without a block on the disk, which compress takes a while to read: each plane is
// a pass over all of it.
constexpr std::uintmax_t kSparseBytes = std::uintmax_t{1} << 29;
// Its compressed stream: 2 bytes for each run of 127 zeros and one to end each of the 4 planes.
constexpr std::uintmax_t kWholeStreamBytes = 4 * (2 * ((kSparseBytes / 4 + 126) / 127) + 1);

// The size of the temporary file beside `output`, or -1 while there is none.
std::intmax_t TemporarySize(const TempFolder& folder, const std::string& output) {
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    if (entry.path().filename().string().starts_with("." + output + ".")) {
      std::error_code gone;
      const std::uintmax_t size = std::filesystem::file_size(entry.path(), gone);
      return gone ? -1 : static_cast<std::intmax_t>(size);
    }
  }
  return -1;
}

TEST(Interrupted, ASignalRemovesTheTemporaryFileAndStillEndsTheCommand) {
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    TempFolder folder;
    std::filesystem::resize_file(folder.Write("zeros.bin", ""), kSparseBytes);
    folder.Write("zeros.bin.cbn", kEarlier);
    testing::BackgroundProcess compress(testing::CliPath(), {"compress", "zeros.bin"}, folder.path());
    ASSERT_TRUE(testing::WaitUntil([&] { return TemporarySize(folder, "zeros.bin.cbn") >= 0; }))
        << "compress made no temporary file";
    compress.Signal(signal_number);
    const testing::ProcessResult result = compress.Wait();
    EXPECT_EQ(result.signal, signal_number) << ::strsignal(signal_number) << ": " << result.err;
    // Compared whole, not printed: a replaced output would be megabytes of stream.
    EXPECT_TRUE(ReadText(folder.File("zeros.bin.cbn")) == kEarlier) << ::strsignal(signal_number) << ": replaced";
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"zeros.bin", "zeros.bin.cbn"})) << ::strsignal(signal_number);
  }
}

// A signal ignored when the command starts (nohup ignores SIGHUP, a shell SIGINT for a job in the
// background) is the caller's choice: it stays ignored, and the command runs to its end.
TEST(Interrupted, ASignalIgnoredAtTheStartStaysIgnored) {
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    TempFolder folder;
    std::filesystem::resize_file(folder.Write("zeros.bin", ""), kSparseBytes);
    testing::ProcessStreams streams;
    streams.ignored_signals = {signal_number};
    testing::BackgroundProcess compress(testing::CliPath(), {"compress", "zeros.bin"}, folder.path(), streams);
    ASSERT_TRUE(testing::WaitUntil([&] { return TemporarySize(folder, "zeros.bin.cbn") >= 0; }))
        << "compress made no temporary file";
    compress.Signal(signal_number);
    const testing::ProcessResult result = compress.Wait();
    EXPECT_EQ(result.signal, 0) << ::strsignal(signal_number) << " ended the command";
    EXPECT_EQ(result.exit_status, 0) << ::strsignal(signal_number) << ": " << result.err;
    EXPECT_EQ(std::filesystem::file_size(folder.File("zeros.bin.cbn")), kWholeStreamBytes) << ::strsignal(signal_number);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"zeros.bin", "zeros.bin.cbn"})) << ::strsignal(signal_number);
  }
}

TEST(Interrupted, AnInputCutShortWhileCompressReadsItIsAReadBeyondItsEnd) {
  TempFolder folder;
  const std::string input = folder.Write("zeros.bin", "");
  std::filesystem::resize_file(input, kSparseBytes);
  folder.Write("zeros.bin.cbn", kEarlier);
  testing::BackgroundProcess compress(testing::CliPath(), {"compress", "zeros.bin"}, folder.path());
  // The first compressed bytes on the disk: the first pass over the input is under way. The
  // command is held still while the input is cut, so the cut comes before its last pass ends.
  ASSERT_TRUE(testing::WaitUntil([&] { return TemporarySize(folder, "zeros.bin.cbn") > 0; }))
      << "compress wrote nothing";
  compress.Signal(SIGSTOP);
  const std::intmax_t written = TemporarySize(folder, "zeros.bin.cbn");
  const auto whole = static_cast<std::intmax_t>(kWholeStreamBytes);
  ASSERT_GT(written, 0);
  ASSERT_LT(written, whole / 2) << "compress was half done before it could be held";
  std::filesystem::resize_file(input, 1000);
  compress.Signal(SIGCONT);
  const testing::ProcessResult result = compress.Wait();
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.err, "plenthor-cli: zeros.bin: Read beyond end of file\n");
  EXPECT_TRUE(ReadText(folder.File("zeros.bin.cbn")) == kEarlier) << "the earlier output was replaced";
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"zeros.bin", "zeros.bin.cbn"}));
}

}  // namespace
}  // namespace plenthor
