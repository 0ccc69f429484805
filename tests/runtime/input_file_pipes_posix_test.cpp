// InputFile over a FIFO: read to its end however its writer hands the bytes over, then served from
// the one buffer that holds them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <numeric>
#include <string>
#include <vector>

#include "runtime/input_file.hpp"
#include "runtime/runtime_error.hpp"
#include "tests/runtime/mixed_reads.hpp"
#include "tests/support/fifo_writer_posix.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::runtime {
namespace {

using testing::FifoWriter;
using testing::TempFolder;

std::string MakeFifo(const TempFolder& folder) {
  const std::string fifo = folder.File("stream");
  EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  return fifo;
}

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Each piece reaches the reader in reads of its own: a reader that took a short read for the end
// would keep only the first.
TEST(InputFilePipes, EveryPieceIsReadHoweverTheWriterSplitsIt) {
  const std::string large = InputContent(300000);
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
  };
  const std::vector<Case> cases = {
      {"two short pieces", {"abc", "def"}},
      {"single bytes", {"a", "b", "c", "d"}},
      {"an empty stream", {}},
      {"one byte, then more than the pipe holds", {"x", large}},
      {"pieces across the buffer's growth", {large.substr(0, 65535), large.substr(65535, 2), large.substr(65537)}},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::string fifo = MakeFifo(folder);
    const std::string whole = std::accumulate(c.pieces.begin(), c.pieces.end(), std::string());
    FifoWriter writer(fifo, c.pieces);
    InputFile file(fifo);
    EXPECT_TRUE(file.IsPipe()) << c.name;
    EXPECT_EQ(file.Size(), whole.size()) << c.name;
    EXPECT_TRUE(Text(file.ReadAll()) == whole) << c.name;
    // Closed first: a writer still waiting for its next piece to be taken then stops at once.
    file.Close();
    writer.Join();
    EXPECT_EQ(writer.error(), "") << c.name;
    EXPECT_EQ(writer.pieces_taken(), c.pieces.size()) << c.name;
  }
}

// Every way of reading a pipe's bytes, in any order and as often as asked, gives the bytes at the
// position, as a file does.
TEST(InputFilePipes, MixedReadsAndSeeksGiveTheBytesAtThePosition) {
  TempFolder folder;
  const std::string fifo = MakeFifo(folder);
  const std::string content = InputContent(300000);
  FifoWriter writer(fifo, {content.substr(0, 100000), content.substr(100000)});
  InputFile file(fifo);
  ASSERT_EQ(file.Size(), content.size());
  EXPECT_EQ(file.Buffered(), content.size()) << "all a pipe gave is buffered";
  ExpectMixedReadsGiveContent(file, content, 68);
}

TEST(InputFilePipes, ReadsPastTheEndOrAfterClosingFail) {
  TempFolder folder;
  const std::string fifo = MakeFifo(folder);
  FifoWriter writer(fifo, {"abcdef"});
  InputFile file(fifo);
  std::vector<std::uint8_t> seven(7);
  const auto code_of = [&](auto read) {
    try {
      read();
    } catch (const InOutError& error) {
      EXPECT_EQ(error.file(), fifo);
      return error.code();
    }
    return 0;
  };
  EXPECT_EQ(code_of([&] { file.Read(seven); }), io_code::kReadBeyondEnd);
  EXPECT_EQ(code_of([&] { file.Seek(9); file.ReadByte(); }), io_code::kReadBeyondEnd);
  file.Seek(2);
  EXPECT_EQ(file.ReadByte(), 'c') << "a seek past the end and back finds the bytes again";
  file.Close();
  EXPECT_EQ(code_of([&] { file.ReadByte(); }), io_code::kFileNotOpen) << "closing gives the bytes back";
  EXPECT_EQ(code_of([&] { file.Seek(0); }), io_code::kFileNotOpen);
}

}  // namespace
}  // namespace plenthor::runtime
