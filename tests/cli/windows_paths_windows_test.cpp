// plenthor-cli.exe on the paths Windows users type: drive letters, other scripts, and files others hold.
#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <filesystem>

#include "tests/support/process.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::testing {
namespace {

constexpr const char* kListings[] = {".ctil", ".cmtl", ".cmp"};
// Two distinct groups: the map listing and the index listing both have something to show.
const std::string kMapText = std::string(256, '0') + std::string(252, '0') + "0101";

// C:\art, the folder of the users' own example, made for the test in Wine's drive C: and removed after.
class WindowsPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(Utf8Path(kArt));
    reference_ = RunSet(folder_.path(), folder_.File("level.map"));
  }
  void TearDown() override { std::filesystem::remove_all(Utf8Path(kArt)); }

  static void WriteSet(const std::filesystem::path& folder) {
    const std::pair<const char*, std::string> files[] = {
        {"level.til", "0123456789ABCDEF0123456789abcdef"}, {"level.map", kMapText}, {"level.pal", "00"}};
    for (const auto& [name, text] : files) {
      WriteFile(Utf8String(folder / name), text);
    }
  }

  struct Encoded {
    ProcessResult result;
    std::vector<std::string> listings;
  };
  // Encodes the set written to `folder`, naming its map file as `typed`, run from `working_folder`.
  static Encoded RunSet(const std::filesystem::path& folder, const std::string& typed,
                        const std::filesystem::path& working_folder = std::filesystem::current_path()) {
    WriteSet(folder);
    Encoded encoded{RunCli({"encode", typed, "--label", "lvl1"}, working_folder), {}};
    for (const char* suffix : kListings) {
      const std::string listing = Utf8String(folder / ("level" + std::string(suffix)));
      encoded.listings.push_back(Exists(listing) ? ReadText(listing) : "(missing " + listing + ")");
    }
    return encoded;
  }

  static constexpr const char* kArt = "C:\\art";
  TempFolder folder_;
  Encoded reference_;
};

TEST_F(WindowsPaths, EverySpellingOfAPathGivesTheSameListings) {
  ASSERT_EQ(reference_.result.exit_status, 0) << reference_.result.err;
  ASSERT_EQ(reference_.result.out, "Total MapTile Groups = 8\nRemoving Duplicates\nTotal Unique MapTile Groups = 2\n");

  struct Case {
    std::string folder;  // where the set lies
    std::string typed;   // how the user names its map file
    std::string working_folder;
  };
  for (const Case& c : {
           Case{kArt, "C:\\art\\level.map", "C:\\"},
           Case{kArt, "C:/art/level.map", "C:\\"},               // forward slashes
           Case{kArt, "C:level.map", kArt},                      // relative to drive C:'s current folder
           Case{kArt, "\\art\\level.map", "C:\\"},               // relative to the current drive's root
           Case{kArt, "\\\\?\\C:\\art\\level.map", "C:\\"},      // the verbatim (UNC-style) prefix
           Case{"C:\\art\\タイル", "C:\\art\\タイル\\level.map", "C:\\"},  // a folder in another script
           Case{"C:\\art\\Ünïcödé ñame", "Ünïcödé ñame\\level.map", kArt},
       }) {
    std::filesystem::create_directories(Utf8Path(c.folder));
    const Encoded encoded = RunSet(Utf8Path(c.folder), c.typed, Utf8Path(c.working_folder));
    EXPECT_EQ(encoded.result.exit_status, 0) << c.typed << ": " << encoded.result.err;
    EXPECT_EQ(encoded.result.out, reference_.result.out) << c.typed;
    EXPECT_EQ(encoded.listings, reference_.listings) << c.typed;
  }
}

TEST_F(WindowsPaths, DriveZReachesTheUnixFileSystem) {
  // Wine shows the whole Unix file system as drive Z:; a set in its /tmp encodes like any other.
  const std::filesystem::path unix_folder = Utf8Path("Z:\\tmp") / folder_.path().filename();
  std::filesystem::create_directories(unix_folder);
  const Encoded encoded = RunSet(unix_folder, Utf8String(unix_folder / "level.map"));
  std::filesystem::remove_all(unix_folder);
  EXPECT_EQ(encoded.result.exit_status, 0) << encoded.result.err;
  EXPECT_EQ(encoded.listings, reference_.listings);
}

TEST_F(WindowsPaths, FailuresCarryTheWindowsCodes) {
  WriteSet(Utf8Path(kArt));
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  for (const Case& c : {
           Case{{"encode", "C:\\art\\level.til\\level.map"}, "plenthor-cli: C:\\art\\level.til\\level.map: Invalid filename\n"},  // a file as a folder
           Case{{"encode", "C:\\art\\missing\\level.map"}, "plenthor-cli: C:\\art\\missing\\level.map: Invalid filename\n"},
           Case{{"encode", "C:\\art\\missing.map"}, "plenthor-cli: C:\\art\\missing.map: File not found\n"},
           Case{{"bin2asm", "C:\\art\\level.map", "C:\\art"}, "plenthor-cli: C:\\art: Is a folder, not a file\n"},
       }) {
    const ProcessResult result = RunCli(c.arguments, "C:\\");
    EXPECT_EQ(result.exit_status, 1) << c.arguments[1];
    EXPECT_EQ(result.err, c.err) << c.arguments[1];
  }
}

TEST_F(WindowsPaths, FileHeldOpenByAnotherProcessIsSharingViolation) {
  WriteSet(Utf8Path(kArt));
  // This process holds the tile file with no sharing while the CLI, another process, tries to read it.
  const HANDLE held = ::CreateFileW(L"C:\\art\\level.til", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const ProcessResult result = RunCli({"encode", "C:\\art\\level.map"}, "C:\\");
  ::CloseHandle(held);
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.err, "plenthor-cli: C:\\art\\level.til: I/O error 32\n");
  EXPECT_FALSE(Exists("C:\\art\\level.ctil"));
}

TEST_F(WindowsPaths, SameFileRefusalIgnoresCaseAndSlashes) {
  WriteSet(Utf8Path(kArt));
  const std::string map_bytes = ReadText("C:\\art\\level.map");
  for (const std::string output : {"C:\\ART\\LEVEL.MAP", "c:/art/./level.map", "\\\\?\\C:\\art\\level.map"}) {
    const ProcessResult result = RunCli({"bin2asm", "C:\\art\\level.map", output}, "C:\\");
    EXPECT_EQ(result.exit_status, 1) << output;
    EXPECT_EQ(result.err, "plenthor-cli: The output file is the input file: " + output + "\n");
    EXPECT_EQ(ReadText("C:\\art\\level.map"), map_bytes) << output;
  }
  // The picture of a preview, against every file of the set it reads or belongs to.
  ASSERT_EQ(RunCli({"encode", "C:\\art\\level.map"}, "C:\\").exit_status, 0);
  for (const std::string output : {"C:\\ART\\LEVEL.MAP", "c:/art/level.CTIL", "C:\\art\\Level.Cmp"}) {
    const std::string before = ReadText("C:\\art\\level.cmp");
    const ProcessResult result = RunCli({"preview", "C:\\art\\level.map", "-o", output}, "C:\\");
    EXPECT_EQ(result.exit_status, 1) << output;
    EXPECT_EQ(result.err, "plenthor-cli: The output file is the input file: " + output + "\n");
    EXPECT_EQ(ReadText("C:\\art\\level.map"), map_bytes) << output;
    EXPECT_EQ(ReadText("C:\\art\\level.cmp"), before) << output;
  }
}

TEST(WindowsStreams, StandardOutputLinesEndInLfAsOnLinux) {
  TempFolder folder;
  const ProcessResult result = RunCli({"encode", "level.bmp"}, folder.path());
  EXPECT_EQ(result.out, "no dice\nbmp\n");
  EXPECT_EQ(result.err, "plenthor-cli: level.bmp: not a .til, .map or .pal file\n");
}

}  // namespace
}  // namespace plenthor::testing
