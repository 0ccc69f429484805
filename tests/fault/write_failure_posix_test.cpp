// Outputs whose writing fails part way: the file size limit of the process (ulimit -f) stops the
// write of a regular file, and the earlier output of that name keeps its bytes.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/hex_bytes.hpp"
#include "tests/support/process.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor {
namespace {

using testing::ReadText;
using testing::TempFolder;

TEST(WriteFailure, LeavesTheEarlierOutputAndNoTemporaryFile) {
  struct Case {
    const char* name;
    const char* command;  // run in the folder with plenthor-cli as $0
    const char* output;
  };
  // 64 KiB at most per file: the decoded 4 MiB and the compressed 1 MiB of noise go past it.
  const char* const kLimit = "trap '' XFSZ && ulimit -f 128 && exec \"$0\" ";
  for (const Case& c : {Case{"decode", "decode runs.cbn runs.raw --planes 1", "runs.raw"},
                        Case{"compress", "compress noise.bin", "noise.bin.cbn"},
                        Case{"bin2asm", "bin2asm noise.bin noise.asm --mode data", "noise.asm"}}) {
    TempFolder folder;
    std::string runs;
    for (int i = 0; i < 33000; ++i) runs += "\x7F\x05";
    runs += '\0';
    folder.Write("runs.cbn", runs);
    std::string noise(1 << 20, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    // Written before the limit, which only the command's process has.
    folder.Write("noise.bin", noise);
    const std::string earlier("earlier\0output\r\n", 16);
    folder.Write(c.output, earlier);

    const testing::ProcessResult result =
        testing::RunProcess("/bin/sh", {"-c", std::string(kLimit) + c.command, testing::CliPath()}, folder.path());
    EXPECT_EQ(result.exit_status, 1) << c.name;
    // EFBIG, which has no code of its own.
    EXPECT_EQ(result.err, std::string("plenthor-cli: ") + c.output + ": I/O error 27\n") << c.name;
    EXPECT_EQ(ReadText(folder.File(c.output)), earlier) << c.name;
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
    EXPECT_EQ(files, 3u) << c.name << ": a temporary file was left";
  }
}

}  // namespace
}  // namespace plenthor
