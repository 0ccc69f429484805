// Inputs that are pipes, FIFOs and devices, and decoding beyond the memory a process may take,
// through plenthor-cli processes on POSIX systems.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/fifo_writer_posix.hpp"
#include "tests/support/hex_bytes.hpp"
#include "tests/support/process.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::cli {
namespace {

using testing::Exists;
using testing::ReadText;
using testing::TempFolder;

// Keeps zero bytes, since the string is built from the range and not from a C string; the encoded
// streams and tile data compared below contain them.
std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

struct PipeCase {
  const char* name;
  std::string piped;  // standard input
  std::vector<std::string> arguments;
  std::string output;  // file written in the test's folder
  std::string content;
};

// Each command names /dev/stdin as its input file and gets the whole input through a pipe, which
// has no size to ask for beforehand. The expected contents are exact, so a byte lost at the end or
// one too many fails the case.
TEST(PipeInput, IsReadToItsEndAndItsLengthIsWhatItGave) {
  std::string map(512, '\0');
  // Even offsets become 07 and odd ones stay 00, so the 512 bytes repeat the pair 07 00. The
  // string is made by count because a literal would end at its first zero byte.
  for (std::size_t i = 0; i < map.size(); i += 2) map[i] = '\x07';
  // The decode case holds four planes, each ended by 00. 02 55 is a run of two 55s, and 02 33 and
  // 02 0F work alike; 82 00 FF has the high bit set and so copies two bytes as they are, 00 and
  // FF. The output takes one byte from each plane in turn: 55 33 0F 00, then 55 33 0F FF.
  const std::vector<PipeCase> cases = {
      {"bin2asm", "\x01\x02\x03", {"bin2asm", "/dev/stdin", "out.asm", "--mode", "data", "--label", "x"}, "out.asm",
       "\r\nx_XMapData:\r\n\r\n  .db $01,$02,$03\r\nx_XMapData_end:"},
      {"groups", map, {"groups", "/dev/stdin", "out.bin"}, "out.bin.etr", std::string(16, '\0')},
      {"decode", Text(testing::HexBytes("02 55 00 02 33 00 02 0F 00 82 00 FF 00")), {"decode", "/dev/stdin", "tiles.raw"},
       "tiles.raw", Text(testing::HexBytes("55 33 0F 00 55 33 0F FF"))},
  };
  for (const PipeCase& c : cases) {
    TempFolder folder;
    testing::ProcessStreams streams;
    streams.input = c.piped;
    streams.input_is_pipe = true;
    const testing::ProcessResult result = testing::RunCli(c.arguments, folder.path(), streams);
    EXPECT_EQ(result.exit_status, 0) << c.name << ": " << result.err;
    EXPECT_EQ(ReadText(folder.File(c.output)), c.content) << c.name;
  }
}

// As `(printf abc; sleep 1; printf def) | plenthor-cli ...`: the writer hands its bytes over in
// pieces, each taken by a read of its own before the next is written, and all of them count.
TEST(PipeInput, EveryPieceOfASlowWriterIsTaken) {
  const std::vector<std::uint8_t> stream = testing::HexBytes("02 55 00 02 33 00 02 0F 00 82 00 FF 00");
  struct SlowCase {
    const char* name;
    std::vector<std::string> pieces;
    std::string command;  // its standard input is the FIFO
    std::string output;
    std::string content;
  };
  // The decode stream is cut at offsets 4 and 10. The first cut parts the count 02 from its value
  // 33, the second parts 82 from the two bytes it announces, so a decoder that took a short read
  // for the end would fail in the middle of a block.
  const std::vector<SlowCase> cases = {
      {"bin2asm", {"abc", "def"}, "bin2asm /dev/stdin out.asm --mode data --label x", "out.asm",
       "\r\nx_XMapData:\r\n\r\n  .db $61,$62,$63,$64,$65,$66\r\nx_XMapData_end:"},
      {"decode, a block cut between pieces", {Text(stream).substr(0, 4), Text(stream).substr(4, 6), Text(stream).substr(10)},
       "decode /dev/stdin tiles.raw", "tiles.raw", Text(testing::HexBytes("55 33 0F 00 55 33 0F FF"))},
  };
  for (const SlowCase& c : cases) {
    TempFolder folder;
    const std::string fifo = folder.File("slow");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The writer has to exist before the shell runs, because opening a FIFO for reading waits
    // until some process opens it for writing. With sh -c, the argument after the command text
    // becomes $0, here the path of plenthor-cli, and exec puts that program in the shell's place,
    // so the exit status is its own.
    testing::FifoWriter writer(fifo, c.pieces);
    // The shell opens the FIFO as standard input, as it would connect a pipeline.
    const testing::ProcessResult result = testing::RunProcess(
        "/bin/sh", {"-c", "exec \"$0\" " + c.command + " < slow", testing::CliPath()}, folder.path());
    // The writer's error is looked at only after its thread has ended.
    writer.Join();
    EXPECT_EQ(writer.error(), "") << c.name;
    EXPECT_EQ(result.exit_status, 0) << c.name << ": " << result.err;
    // A missing output is compared as "(none)", so the failure message tells it apart from an
    // empty file.
    EXPECT_EQ(Exists(folder.File(c.output)) ? ReadText(folder.File(c.output)) : "(none)", c.content) << c.name;
  }
}

TEST(PipeInput, FifoIsReadToItsEnd) {
  TempFolder folder;
  const std::string fifo = folder.File("tiles.til");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening blocks until plenthor-cli opens the other end; then the writer finishes and closes.
  std::thread writer([&fifo] {
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    if (fd < 0) return;
    const std::string text = "0123456789ABCDEF";
    // Sixteen bytes are below the size POSIX guarantees to be written to a pipe in one piece, so a
    // single write must take them all.
    EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fd);
  });
  const testing::ProcessResult result = testing::RunCli({"hex2tile", "tiles.til"}, folder.path());
  // A std::thread destroyed while still joinable ends the whole program, so no ASSERT that could
  // return early may come between its creation and this join.
  writer.join();
  EXPECT_EQ(result.exit_status, 0) << result.err;
  // Each hex digit is a pixel and each group of eight a row. Digits 0 to 7 give bit 0 as 01010101
  // (55), bit 1 as 33, bit 2 as 0F and bit 3 as 00; digits 8 to F differ only in bit 3, which is
  // FF.
  EXPECT_EQ(ReadText(folder.File("tiles.til.bin")), Text(testing::HexBytes("55 33 0F 00 55 33 0F FF")));
}

TEST(DeviceInput, IsRefusedNamingItBeforeAnyOutputChanges) {
  TempFolder folder;
  folder.Write("out.asm", "earlier listing");
  // The vectors are spelled out because a range-for cannot deduce a type from nested braces. Only
  // bin2asm names a file that already exists, which shows that the refusal comes before the output
  // is truncated.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"compress", "/dev/zero"}, std::vector<std::string>{"bin2asm", "/dev/zero", "out.asm"},
        std::vector<std::string>{"groups", "/dev/zero", "out.bin"}}) {
    const testing::ProcessResult result = testing::RunCli(arguments, folder.path());
    EXPECT_EQ(result.exit_status, 1) << arguments[0];
    EXPECT_EQ(result.err, "plenthor-cli: /dev/zero: Not a file or a pipe\n") << arguments[0];
  }
  EXPECT_EQ(ReadText(folder.File("out.asm")), "earlier listing");
  EXPECT_FALSE(Exists(folder.File("out.bin")));
  // With no output named, compress would add .cbn to the input's name.
  EXPECT_FALSE(Exists("/dev/zero.cbn"));
}

TEST(DeviceInput, ThroughALinkIsRefusedByEveryCommandBeforeAnyOutputIsMade) {
  struct Case {
    std::vector<std::string> arguments;
    std::string link;                  // made to lead to /dev/zero
    std::vector<std::string> outputs;  // must not exist afterwards
  };
  // In the preview and rom cases the link is not the argument but a file found beside it:
  // level.map leads to level.ctil, level.cmp or level.pal. The error must name that file, not the
  // map and not the link's target.
  const std::vector<Case> cases = {
      {{"bin2asm", "zero.bin", "out.asm"}, "zero.bin", {"out.asm"}},
      {{"groups", "zero.bin", "out.bin"}, "zero.bin", {"out.bin", "out.bin.etr"}},
      {{"hex2tile", "zero.til"}, "zero.til", {"zero.til.bin"}},
      {{"compress", "zero.bin"}, "zero.bin", {"zero.bin.cbn"}},
      {{"decode", "zero.cbn", "out.raw"}, "zero.cbn", {"out.raw"}},
      {{"encode", "zero.til"}, "zero.til", {"zero.ctil", "zero.cmtl", "zero.cmp"}},
      {{"preview", "level.map"}, "level.ctil", {"level.preview.png"}},
      {{"preview", "level.map"}, "level.pal", {"level.preview.png"}},
      {{"rom", "level.map"}, "level.cmp", {"level.sms"}},
      {{"rom", "level.map"}, "level.pal", {"level.sms"}},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    folder.Write("level.til", "0123456789ABCDEF");
    folder.Write("level.map", std::string(512, '0'));
    // Makes the encoded files that preview and rom read, so the link is the only thing wrong with
    // their input.
    ASSERT_EQ(testing::RunCli({"encode", "level.map"}, folder.path()).exit_status, 0);
    // create_symlink throws if the name is taken, as it is for a file that encode has just made.
    // Removing a name that does not exist, such as zero.bin, is no error.
    std::filesystem::remove(folder.File(c.link));
    std::filesystem::create_symlink("/dev/zero", folder.File(c.link));
    const testing::ProcessResult result = testing::RunCli(c.arguments, folder.path());
    EXPECT_EQ(result.exit_status, 1) << c.arguments[0] << " " << c.link;
    EXPECT_EQ(result.err, "plenthor-cli: " + c.link + ": Not a file or a pipe\n") << c.arguments[0];
    for (const std::string& output : c.outputs) EXPECT_FALSE(Exists(folder.File(output))) << c.arguments[0] << ": " << output;
  }
}

// On Linux /dev/fd leads into /proc, so a name made by adding a suffix to /dev/fd/0 falls there
// too, which is why the message speaks of /proc.
TEST(PipeInput, WhoseOutputWouldBeInASystemFolderIsRefusedBeforeItIsRead) {
  TempFolder folder;
  for (const char* command : {"compress", "hex2tile"}) {
    testing::ProcessStreams streams;
    streams.input = "0123456789ABCDEF";
    streams.input_is_pipe = true;
    const testing::ProcessResult result = testing::RunCli({command, "/dev/fd/0"}, folder.path(), streams);
    EXPECT_EQ(result.exit_status, 1) << command;
    // One side is made a std::string so that the texts are compared and not two pointers.
    const std::string output = std::string("/dev/fd/0") + (command == std::string("compress") ? ".cbn" : ".bin");
    EXPECT_EQ(result.err, "plenthor-cli: /dev/fd/0: its output would be " + output +
                              ", in the system folder /proc: save the input as a file of your own and name that\n")
        << command;
  }
}

// The picture alone goes to standard output; the lines that say what was written go to standard error.
TEST(StandardOutput, APictureWrittenThereHasNoLinesInIt) {
  TempFolder folder;
  folder.Write("level.til", "0123456789ABCDEF");
  folder.Write("level.map", std::string(512, '0'));
  ASSERT_EQ(testing::RunCli({"encode", "level.map"}, folder.path()).exit_status, 0);
  const std::string lines =
      "No palette at level.pal: drawn in grey, the second palette tinted blue\n"
      "Wrote /proc/self/fd/1 (256 x 32 pixels)\n";
  // The type and checksum of the chunk that closes a PNG, so any text after the picture would
  // show. The letter B is written \x42 because a plain B after \xAE would be read as another digit
  // of that escape.
  const std::string kPngEnd("IEND\xAE\x42\x60\x82", 8);

  const testing::ProcessResult piped = testing::RunCli({"preview", "level.map", "-o", "/proc/self/fd/1"}, folder.path());
  EXPECT_EQ(piped.exit_status, 0) << piped.err;
  EXPECT_EQ(piped.err, lines);
  // Stops the test here if the output is too short; otherwise the subtraction two lines on would
  // wrap around and substr would throw.
  ASSERT_GT(piped.out.size(), kPngEnd.size());
  EXPECT_EQ(piped.out.substr(0, 4), "\x89PNG");
  EXPECT_EQ(piped.out.substr(piped.out.size() - kPngEnd.size()), kPngEnd);

  // Standard output a file: the file holds the same picture, and the lines still keep out of it.
  const std::string command = "exec \"$0\" preview level.map -o /proc/self/fd/1 > picture.png";
  const testing::ProcessResult to_file = testing::RunProcess("/bin/sh", {"-c", command, testing::CliPath()}, folder.path());
  EXPECT_EQ(to_file.exit_status, 0) << to_file.err;
  EXPECT_EQ(to_file.err, lines);
  EXPECT_EQ(ReadText(folder.File("picture.png")), piped.out);
}

TEST(StandardOutput, ANameForItIsWrittenInPlaceWhetherAPipeOrAFile) {
  TempFolder folder;
  folder.Write("tiles.cbn", testing::HexBytes("02 55 00 02 33 00 02 0F 00 82 00 FF 00"));
  const std::string decoded = Text(testing::HexBytes("55 33 0F 00 55 33 0F FF"));
  // Noted before the runs and compared at the end, because a program that writes a new file and
  // renames it over the name would replace the link itself. What the system had is the measure, so
  // /dev/stdout need not be a link.
  const bool stdout_was_link = std::filesystem::is_symlink("/dev/stdout");
  for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
    const std::string command = std::string("exec \"$0\" decode tiles.cbn ") + name;
    const testing::ProcessResult piped = testing::RunProcess("/bin/sh", {"-c", command, testing::CliPath()}, folder.path());
    EXPECT_EQ(piped.exit_status, 0) << name << ": " << piped.err;
    EXPECT_EQ(piped.out, decoded) << name;
    // Standard output a regular file: the file gets the bytes, the name stays what it was.
    const testing::ProcessResult to_file =
        testing::RunProcess("/bin/sh", {"-c", command + " > out.raw", testing::CliPath()}, folder.path());
    EXPECT_EQ(to_file.exit_status, 0) << name << ": " << to_file.err;
    EXPECT_EQ(ReadText(folder.File("out.raw")), decoded) << name;
  }
  EXPECT_EQ(std::filesystem::is_symlink("/dev/stdout"), stdout_was_link);
  EXPECT_TRUE(std::filesystem::exists("/dev/stdout"));
}

#if defined(__SANITIZE_ADDRESS__)
// Tells how this test was compiled, which is taken to hold for plenthor-cli too. GCC defines the
// macro, while Clang may answer through __has_feature instead.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

// The 254 MiB of output are about four times the 64 MiB allowed, so decoding succeeds only if the
// output is never held in memory whole.
TEST(DecodeMemory, AnOutputFarLargerThanTheAddressSpaceIsDecodedWhole) {
  // The address sanitizer reserves terabytes of address space for itself, far past the limit below.
  if (kAddressSanitizer) GTEST_SKIP() << "a sanitized plenthor-cli cannot start with its address space limited";
  TempFolder folder;
  // One plane of 2 Mi runs of 127 bytes, run i of the value i mod 251: a 4 MiB stream that
  // decodes to 254 MiB.
  constexpr std::size_t kRuns = 2u << 20;
  // The longest run one count byte can give, as the high bit marks bytes to copy.
  constexpr std::size_t kRunBytes = 127;
  std::string stream;
  stream.reserve(2 * kRuns + 1);
  for (std::size_t i = 0; i < kRuns; ++i) {
    stream += static_cast<char>(kRunBytes);
    // The pattern repeats every 251 x 127 = 31877 bytes, an odd number, so a block of a
    // power-of-two size that was dropped or written twice shifts the values and is noticed.
    stream += static_cast<char>(i % 251);
  }
  stream += '\0';
  folder.Write("big.cbn", stream);
  // The shell limits the address space of plenthor-cli to 64 MiB before starting it.
  const testing::ProcessResult result = testing::RunProcess(
      "/bin/sh", {"-c", "ulimit -v 65536 && exec \"$0\" decode big.cbn big.raw --planes 1", testing::CliPath()},
      folder.path());
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  std::ifstream decoded(folder.File("big.raw"), std::ios::binary);
  ASSERT_TRUE(decoded.is_open());
  std::vector<char> run(kRunBytes);
  std::size_t runs_right = 0;
  // A short last read ends the loop without a failure of its own; the count of good runs then
  // falls below kRuns and is caught after the loop.
  for (std::size_t i = 0; i < kRuns && decoded.read(run.data(), static_cast<std::streamsize>(run.size())); ++i) {
    if (std::count(run.begin(), run.end(), static_cast<char>(i % 251)) != static_cast<std::ptrdiff_t>(kRunBytes)) {
      ADD_FAILURE() << "run " << i << " is wrong";
      // One wrong run usually means many more, and this keeps the report from growing to millions
      // of lines.
      break;
    }
    ++runs_right;
  }
  EXPECT_EQ(runs_right, kRuns);
  EXPECT_EQ(decoded.peek(), std::char_traits<char>::eof()) << "bytes after the last run";
}

}  // namespace
}  // namespace plenthor::cli
