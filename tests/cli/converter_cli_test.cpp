// plenthor-cli groups, bin2asm, hex2tile and compress run as processes on a temporary folder.
#include <gtest/gtest.h>

#include <numeric>

#include "tests/support/files_after.hpp"
#include "tests/support/hex_bytes.hpp"
#include "tests/support/process.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::cli {
namespace {

using testing::FileContent;
using testing::HexBytes;
using testing::Repeat;
using testing::RunCli;
using testing::TempFolder;

// Runs the four converter subcommands from one table, each row in its own temporary folder. The
// helpers build binary inputs and expected outputs as strings, and the test writes the inputs,
// starts the process, then compares exit status, output text, error text and files. Rows that fail
// also name outputs that must not appear, or earlier files that must keep their content.
std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Gives 00, 01, 02 and so on, so a dropped, repeated or swapped byte shows in the listing; the
// rows ask for at most 64, so no value occurs twice.
std::string CountingBytes(std::size_t count) {
  std::string bytes(count, '\0');
  std::iota(bytes.begin(), bytes.end(), '\0');
  return bytes;
}

// `count` little-endian 16-bit entries: all equal to `value`, or counting up from 0 when it is negative.
std::string MapEntries(std::size_t count, int value = -1) {
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) {
    // Counting up makes every group different: the 32 * 4 * 33 = 4224 entries of one row give 264
    // groups, all unique and more than a one-byte index can address.
    const unsigned entry = value < 0 ? static_cast<unsigned>(i) : static_cast<unsigned>(value);
    // Low byte first: entry 0x0100 is written as 00 01.
    bytes += static_cast<char>(entry & 0xFF);
    bytes += static_cast<char>(entry >> 8);
  }
  return bytes;
}

struct CliCase {
  const char* name;
  std::vector<FileContent> inputs;
  std::vector<std::string> arguments;
  int exit_status;
  std::string out;
  std::string err;  // the whole text; for usage errors (exit 2) a part of it
  // Files compared after the run; in failing rows these are inputs or earlier outputs that must be
  // unchanged.
  std::vector<FileContent> outputs;
  std::vector<std::string> absent;
};

TEST(ConverterCli, RunsEachSubcommand) {
  // The two pixel rows 01234567 and 89ABCDEF as four plane bytes each. It is what hex2tile must
  // write and what compress reads, which ties the two rows together.
  const std::string tile_rows = Text(HexBytes("55 33 0F 00 55 33 0F FF"));
  // In the first row 256 entries make 16 equal groups: one group of 32 bytes is written, plus 16
  // zero indexes. The 192 entries of the next are one and a half times 128, so they are refused
  // before any count is printed, while too many unique groups is found after counting. In word
  // mode the bytes 00 01 are listed as $0100, low byte first, and no label line is expected
  // although --label is given.
  const std::vector<CliCase> cases = {
      {"groups",
       {{"map.bin", MapEntries(256, 0x12AB)}},
       {"groups", "map.bin", "level.bin"},
       0,
       "total groups = 16\ntotal unique groups = 1\n",
       "",
       {{"level.bin", Text(Repeat(HexBytes("AB 12"), 16))}, {"level.bin.etr", std::string(16, '\0')}},
       {}},
      {"groups past the end",
       {{"map.bin", MapEntries(192)}},
       {"groups", "map.bin", "level.bin"},
       1,
       "",
       "plenthor-cli: map.bin: The map must be 32 entries wide and a multiple of 4 rows high: its 192 entries are not a "
       "multiple of 128\n",
       {},
       {"level.bin", "level.bin.etr"}},
      {"groups too many unique",
       {{"map.bin", MapEntries(32 * 4 * 33)}},
       {"groups", "map.bin", "level.bin"},
       1,
       "total groups = 264\ntotal unique groups = 264\n",
       "plenthor-cli: map.bin: Too many unique MapTile groups: 264 (the one-byte group index addresses at most 256)\n",
       {},
       {"level.bin", "level.bin.etr"}},
      {"groups without output", {{"map.bin", MapEntries(256)}}, {"groups", "map.bin"}, 2, "", "OUTPUT", {}, {}},
      {"bin2asm byte by default",
       {{"map.bin", CountingBytes(9)}},
       {"bin2asm", "map.bin", "map.asm", "--label", "lvl1"},
       0,
       "",
       "",
       {{"map.asm", "\r\nlvl1_Map_0:\r\n\r\n  .db $00,$01,$02,$03,$04,$05,$06,$07\r\n"}},
       {}},
      {"bin2asm word",
       {{"map.bin", CountingBytes(64)}},
       {"bin2asm", "map.bin", "map.asm", "--mode", "word", "--label", "lvl1"},
       0,
       "",
       "",
       {{"map.asm",
         "  .dw $0100,$0302,$0504,$0706,$0908,$0B0A,$0D0C,$0F0E,$1110,$1312,$1514,$1716,$1918,$1B1A,$1D1C,$1F1E,"
         "$2120,$2322,$2524,$2726,$2928,$2B2A,$2D2C,$2F2E,$3130,$3332,$3534,$3736,$3938,$3B3A,$3D3C,$3F3E\r\n"}},
       {}},
      {"bin2asm data",
       {{"map.bin", CountingBytes(3)}},
       {"bin2asm", "map.bin", "map.asm", "--mode", "data", "--label", "x"},
       0,
       "",
       "",
       {{"map.asm", "\r\nx_XMapData:\r\n\r\n  .db $00,$01,$02\r\nx_XMapData_end:"}},
       {}},
      {"bin2asm unknown mode",
       {{"map.bin", CountingBytes(8)}},
       {"bin2asm", "map.bin", "map.asm", "--mode", "words"},
       2,
       "",
       "--mode",
       {},
       {"map.asm"}},
      {"bin2asm onto its input",
       {{"map.bin", CountingBytes(8)}},
       {"bin2asm", "map.bin", "./map.bin"},
       1,
       "",
       "plenthor-cli: The output file is the input file: ./map.bin\n",
       {{"map.bin", CountingBytes(8)}},
       {}},
      {"bin2asm missing input",
       {{"map.asm", "an earlier listing"}},
       {"bin2asm", "missing.bin", "map.asm"},
       1,
       "",
       "plenthor-cli: missing.bin: File not found\n",
       {{"map.asm", "an earlier listing"}},
       {}},
      {"hex2tile",
       {{"level.til", "0123456789ABCDEF"}},
       {"hex2tile", "level.til"},
       0,
       "",
       "",
       {{"level.til.bin", tile_rows}},
       {}},
      {"hex2tile bad digit",
       {{"level.til", "0000FFFF\r\n000000"}, {"level.til.bin", "an earlier tile file"}},
       {"hex2tile", "level.til"},
       1,
       "",
       "plenthor-cli: level.til: byte 9: '$\\r' is not a valid integer value\n",
       {{"level.til.bin", "an earlier tile file"}},
       {}},
      {"hex2tile without input", {}, {"hex2tile"}, 2, "", "INPUT", {}, {}},
      {"compress",
       {{"level.til.bin", tile_rows}},
       {"compress", "level.til.bin"},
       0,
       "",
       "",
       {{"level.til.bin.cbn", Text(HexBytes("02 55 00 02 33 00 02 0F 00 82 00 FF 00"))}},
       {}},
      {"compress missing input", {}, {"compress", "missing.bin"}, 1, "", "plenthor-cli: missing.bin: File not found\n", {}, {"missing.bin.cbn"}},
      {"compress without input", {}, {"compress"}, 2, "", "INPUT", {}, {}},
  };
  for (const CliCase& c : cases) {
    // A new folder for each row keeps the files of one command from satisfying or spoiling the
    // checks of the next.
    TempFolder folder;
    for (const FileContent& input : c.inputs) folder.Write(input.name, input.content);
    const testing::ProcessResult result = RunCli(c.arguments, folder.path());
    EXPECT_EQ(result.exit_status, c.exit_status) << c.name;
    EXPECT_EQ(result.out, c.out) << c.name;
    // An empty err would be found in any text, so a row with status 2 has to name the option or
    // argument it expects to see.
    if (c.exit_status == 2) {
      // The error text is printed along because a failed search would otherwise show two numbers
      // and not what the program said.
      EXPECT_NE(result.err.find(c.err), std::string::npos) << c.name << ": " << result.err;
    } else {
      EXPECT_EQ(result.err, c.err) << c.name;
    }
    // Runs for failing rows too, which is where a partly written output would show.
    testing::ExpectFilesAfter(folder, c.outputs, c.absent, c.name);
  }
}

}  // namespace
}  // namespace plenthor::cli
