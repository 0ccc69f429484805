// Checked file operations: the codes and texts of failures, reading, writing and path splitting.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "runtime/file_system.hpp"
#include "runtime/input_file.hpp"
#include "runtime/native_file.hpp"
#include "runtime/output_file.hpp"
#include "runtime/replacing_output.hpp"
#include "runtime/runtime_error.hpp"
#include "tests/support/device_node.hpp"
#include "tests/support/platform_expectations.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::runtime {
namespace {

using testing::ReadText;
using testing::TempFolder;

// The message is compared whole, so a file name or other extra words in what() would fail the
// check. Only InOutError is caught: an exception of a type not derived from it leaves this helper
// and fails the calling test.
template <typename Operation>
void ExpectInOutError(Operation operation, int code, const std::string& text) {
  try {
    operation();
    ADD_FAILURE() << "no error, expected " << text;
  } catch (const InOutError& error) {
    EXPECT_EQ(error.code(), code);
    EXPECT_EQ(std::string(error.what()), text);
  }
}

// A folder where a file belongs keeps the code of a denied access, but says what it is.
template <typename Operation>
void ExpectFolderError(Operation operation) {
  // Caught as RuntimeError, so this fixes code 5 and the folder text but leaves open which derived
  // class is thrown.
  try {
    operation();
    ADD_FAILURE() << "no error, expected " << testing::kFolderAsFileText;
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.code(), 5);
    EXPECT_EQ(std::string(error.what()), testing::kFolderAsFileText);
  }
}

TEST(InOutError, TextsByCode) {
  struct Case {
    int code;
    const char* text;
  };
  // The last two codes have no words of their own and fall back to the number: 103 gives "I/O
  // error 103".
  for (const Case& c : {Case{2, "File not found"}, Case{3, "Invalid filename"}, Case{4, "Too many open files"},
                        Case{5, "File access denied"}, Case{100, "Read beyond end of file"}, Case{101, "Disk full"},
                        Case{103, "I/O error 103"}, Case{32, "I/O error 32"}}) {
    EXPECT_EQ(std::string(InOutError(c.code).what()), c.text);
  }
}

TEST(InputFile, OpenFailures) {
  TempFolder folder;
  ExpectInOutError([] { InputFile file(""); }, 2, "File not found");
  ExpectInOutError([&] { InputFile file(folder.File("missing")); }, 2, "File not found");
  ExpectFolderError([&] { InputFile file(folder.path().string()); });
  // A path that passes through a regular file as if it were a folder gives code 3, whereas a
  // missing last component gives 2.
  const std::string plain = folder.Write("plain", "x");
  ExpectInOutError([&] { InputFile file(plain + "/inside"); }, 3, "Invalid filename");
}

TEST(InputFile, ReadsBytesWordsAndSeeks) {
  TempFolder folder;
  // Words are stored low byte first: 34 12 reads as 0x1234. That leaves the position at 2, on AB.
  // After Seek(1) the word starts in the middle of the first one, and 12 AB reads as 0xAB12.
  InputFile file(folder.Write("data", std::string("\x34\x12\xAB\xCD\x01", 5)));
  EXPECT_EQ(file.Size(), 5u);
  EXPECT_EQ(file.ReadWord(), 0x1234);
  EXPECT_EQ(file.ReadByte(), 0xAB);
  file.Seek(1);
  EXPECT_EQ(file.ReadWord(), 0xAB12);
  file.Seek(4);
  EXPECT_EQ(file.ReadByte(), 0x01);
  ExpectInOutError([&] { file.ReadByte(); }, 100, "Read beyond end of file");
  // One byte is left here, and a word needs two, so the read must fail rather than return half a
  // word.
  file.Seek(4);
  ExpectInOutError([&] { file.ReadWord(); }, 100, "Read beyond end of file");
}

TEST(InputFile, ReadsAcrossItsBuffer) {
  TempFolder folder;
  std::string content(200000, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  InputFile file(folder.Write("big", content));
  const std::vector<std::uint8_t> all = file.ReadAll();
  EXPECT_EQ(std::string(all.begin(), all.end()), content);
  // Offset 131071 is 2 * 65536 - 1, so this seek goes back from the end to the last byte before a
  // 64 KiB boundary. The expected byte is 131071 * 7 modulo 256, which is 249.
  file.Seek(131071);
  EXPECT_EQ(file.ReadByte(), static_cast<std::uint8_t>(131071 * 7));
}

TEST(InputFile, SizesAndOffsetsPast4GiB) {
  // A sparse file: its length costs no disk. 32-bit sizes or offsets would wrap to the file's start.
  TempFolder folder;
  const std::string name = folder.Write("huge", "start");
  // Cut to 32 bits, this offset would be 7. That is past the five bytes of "start", in the part
  // that reads as zeros, so a seek that wrapped could not find the marker there by chance.
  constexpr std::uint64_t kBeyond = (std::uint64_t{1} << 32) + 7;
  // The two extra bytes make room for the marker, which becomes the last word of the file.
  std::filesystem::resize_file(testing::Utf8Path(name), kBeyond + 2);
  {
    NativeFile file(name, NativeFile::Access::kReadWrite);
    const std::uint8_t marker[] = {0xAB, 0xCD};
    file.WriteAt(kBeyond, marker);
    file.Close();
  }
  InputFile file(name);
  EXPECT_EQ(file.Size(), kBeyond + 2);
  file.Seek(kBeyond);
  EXPECT_EQ(file.ReadWord(), 0xCDAB);
  // The 's' also shows that opening with kReadWrite kept the existing bytes instead of emptying
  // the file.
  file.Seek(0);
  EXPECT_EQ(file.ReadByte(), 's');
}

TEST(OutputFile, WritesTextAndBytesAndTruncates) {
  TempFolder folder;
  // The old content is longer than the six bytes written below, so anything left of it would show
  // in the final comparison. That comparison also shows that CR LF passes unchanged and that
  // WriteWord puts the low byte first.
  const std::string name = folder.Write("out", "old content that is longer");
  OutputFile file(name);
  file.Write(std::string_view("a\r\n"));
  file.WriteWord(0x1234);
  const std::uint8_t bytes[] = {0xFF};
  file.Write(bytes);
  file.Close();
  EXPECT_EQ(ReadText(name), std::string("a\r\n\x34\x12\xFF", 6));
}

TEST(OutputFile, KeepsWhatWasWrittenWhenClosedByDestructor) {
  TempFolder folder;
  const std::string name = folder.File("partial");
  {
    // There is no Close here on purpose: four bytes are few enough to wait in the buffer, so the
    // destructor has to write them out.
    OutputFile file(name);
    file.Write(std::string_view("kept"));
  }
  EXPECT_EQ(ReadText(name), "kept");
}

TEST(OutputFile, CreateFailuresAndDiskFull) {
  TempFolder folder;
  ExpectInOutError([] { OutputFile file(""); }, 2, "File not found");
  ExpectInOutError([&] { OutputFile file(folder.File("no/such/folder")); }, testing::kMissingFolderCode,
                   testing::kMissingFolderText);
  ExpectFolderError([&] { OutputFile file(folder.path().string()); });
  const testing::DeviceNode full(testing::DeviceNode::Kind::kFull);
  // The skip ends only the rest of the test; the failures above have already been checked.
  if (!full.made()) GTEST_SKIP() << full.why();
  {
    OutputFile file(full.path());
    // The single byte stays in the buffer, so this call succeeds and the full device is noticed
    // only when Close writes it out. An error thrown here would be outside the expectation and
    // fail the test.
    file.Write(std::string_view("x"));
    ExpectInOutError([&] { file.Close(); }, 101, "Disk full");
  }
  EXPECT_TRUE(IsDevice(full.path())) << "the device was replaced";
}

TEST(ReplacedOutput, ReplacesExistingFile) {
  TempFolder folder;
  const std::string name = folder.Write("listing", "earlier");
  ReplacingOutput file(name);
  file.file().Write(std::string_view("new"));
  file.Commit();
  EXPECT_EQ(ReadText(name), "new");
}

TEST(ReplacedOutput, MakesANewFileInsteadOfWritingThroughALink) {
  TempFolder folder;
  struct Link {
    const char* kind;
    void (*make)(const std::filesystem::path& target, const std::filesystem::path& link);
  };
  // Neither lambda captures anything, so each converts to the plain function pointer in Link. A
  // capture would stop this from compiling.
  const std::vector<Link> links = {
      {"hard link", [](const auto& target, const auto& link) { std::filesystem::create_hard_link(target, link); }},
      {"symbolic link", [](const auto& target, const auto& link) { std::filesystem::create_symlink(target, link); }},
  };
  for (const Link& link : links) {
    // The names carry the kind because both rounds share one folder, and a link cannot be created
    // under a name already taken.
    const std::string other = folder.Write(std::string("other name ") + link.kind, "the other name's bytes");
    const std::string output = folder.File(std::string("listing ") + link.kind);
    try {
      link.make(testing::Utf8Path(other), testing::Utf8Path(output));
    } catch (const std::filesystem::filesystem_error& error) {
      // Windows gives symbolic links only to privileged users.
      if (testing::kWindows) continue;
      FAIL() << link.kind << ": " << error.what();
    }
    ReplacingOutput file(output);
    file.file().Write(std::string_view("new"));
    file.Commit();
    EXPECT_EQ(ReadText(output), "new") << link.kind;
    EXPECT_EQ(ReadText(other), "the other name's bytes") << link.kind;
    // Matters for the symbolic link: the name itself must now be a regular new file, not a link
    // that leads to one.
    EXPECT_FALSE(std::filesystem::is_symlink(testing::Utf8Path(output))) << link.kind;
  }
}

TEST(OutputFile, WriteOfABufferOrMoreLandsOnceInOrder) {
  // Small writes are buffered and large ones go straight to the file, so each size meets the
  // buffer differently: empty, partly filled, and filled to the byte before the large write.
  constexpr std::size_t kBuffer = 64 * 1024;
  // With 10 bytes waiting, 65526 are free, so a write of 65536 cannot fit behind them; with 65535
  // waiting, one byte is free. In both cases the waiting bytes must reach the file before the
  // large write does.
  struct Case {
    std::size_t before;
    std::size_t large;
  };
  TempFolder folder;
  for (const Case& c : {Case{0, kBuffer}, Case{10, kBuffer}, Case{10, kBuffer + 1}, Case{kBuffer - 1, kBuffer},
                        Case{0, 3 * kBuffer + 7}}) {
    std::string expected(c.before, 'a');
    std::string large(c.large, '\0');
    // The pattern repeats every 61 bytes, which does not divide 65536, so a block lost, doubled or
    // moved by one buffer puts the pattern out of step. The characters run from '0' to 'l', so the
    // closing "zz" cannot be mistaken for part of it.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>('0' + i % 61);
    expected += large + "zz";
    const std::string name = folder.File("big");
    OutputFile file(name);
    file.Write(std::string_view(expected).substr(0, c.before));
    file.Write(std::string_view(large));
    file.Write(std::string_view("zz"));
    file.Close();
    EXPECT_EQ(ReadText(name).size(), expected.size()) << c.before << " + " << c.large;
    // Compared inside EXPECT_TRUE so that a mismatch prints the two sizes of the case and not
    // strings of up to 196617 bytes.
    EXPECT_TRUE(ReadText(name) == expected) << c.before << " + " << c.large;
  }
}

TEST(FileSystem, ExistsOnlyForFilesAndDeletes) {
  TempFolder folder;
  const std::string name = folder.Write("a.til", "0");
  EXPECT_TRUE(FileExists(name));
  EXPECT_FALSE(FileExists(folder.path().string()));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists(folder.File("missing")));
  EXPECT_TRUE(DeleteFile(name));
  EXPECT_FALSE(FileExists(name));
  // Deleting a file that is already gone returns false and does not throw.
  EXPECT_FALSE(DeleteFile(name));
}

TEST(FolderOfFile, GivesAbsoluteFolderOfAnExistingFile) {
  TempFolder folder;
  const std::string name = folder.Write("level.map", "");
  // With its drive on Windows ("C:\art"); POSIX has no drives.
  const std::string absolute = testing::Utf8String(folder.path());
  EXPECT_EQ(FolderOfFile(name), absolute);

  // A bare name has no folder part, so the answer has to come from the current directory. The
  // guard is declared after the folder and is therefore destroyed before it.
  testing::CurrentDirectoryGuard in_folder(folder.path());
  EXPECT_EQ(FolderOfFile("level.map"), absolute);
}

TEST(FolderOfFile, RefusesNamesThatAreNoFile) {
  TempFolder folder;
  // The text alone would give a usable folder, but FolderOfFile must also find the file itself.
  ExpectInOutError([&] { FolderOfFile(folder.File("missing.map")); }, 2, "File not found");
  ExpectInOutError([&] { FolderOfFile(""); }, 2, "File not found");
  ExpectFolderError([&] { FolderOfFile(folder.path().string()); });
}

}  // namespace
}  // namespace plenthor::runtime
