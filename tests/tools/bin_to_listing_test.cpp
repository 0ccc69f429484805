// The binary-to-listing converter: the three layouts from a file, output handling and its refusals.
#include "tools/bin_to_listing.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <numeric>

#include "runtime/runtime_error.hpp"
#include "tests/support/expect_error.hpp"
#include "tests/support/platform_expectations.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::tools {
namespace {

using testing::Exists;
using testing::ReadText;
using testing::TempFolder;

// The values count up from 0 and would wrap to 0 after 255. The tests ask for at most 65 bytes, so
// each byte equals its own offset and a lost or swapped byte shows in the listing.
std::vector<std::uint8_t> Sequence(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  std::iota(bytes.begin(), bytes.end(), 0);
  return bytes;
}

// "  .db $xx,..." for `count` bytes counting up from `first`, ended by CR LF.
std::string ByteLine(unsigned first, unsigned count) {
  // The numbers go through the same two-digit, upper-case form the listing uses: ByteLine(8, 3)
  // gives "  .db $08,$09,$0A" and the line end. Two digits are only the minimum width, so first +
  // count must not pass 256 for the text to stay a list of bytes.
  std::string line = "  .db ";
  for (unsigned i = 0; i < count; ++i) {
    char value[8];
    std::snprintf(value, sizeof value, "$%02X", first + i);
    if (i > 0) line += ',';
    line += value;
  }
  return line + "\r\n";
}

// Each test gets its own folder with fixed names for input and listing. Convert reads whatever
// map.bin holds at that moment, so a test writes the input first. It hands back the listing as
// text, which stays valid when a later call replaces map.asm.
class BinToListing : public ::testing::Test {
 protected:
  std::string Input() const { return folder_.File("map.bin"); }
  std::string Output() const { return folder_.File("map.asm"); }
  std::string Convert(ListingMode mode, const std::string& label = "lvl1") {
    ConvertBinToListing({.input_file = Input(), .label = label, .mode = mode, .output_file = Output()});
    return ReadText(Output());
  }

  TempFolder folder_;
};

TEST_F(BinToListing, WritesTheLayoutOfEachMode) {
  struct Case {
    const char* name;
    ListingMode mode;
    std::vector<std::uint8_t> input;
    std::string listing;
  };
  // 64 bytes make exactly one line of 32 words. The first two, 52 (0x34) and 18 (0x12), must come
  // out as $1234, which they do only if the first byte is taken as the low one.
  std::vector<std::uint8_t> starts_1234(64, 0);
  starts_1234[0] = 52;
  starts_1234[1] = 18;
  // Byte mode writes rows of 8 and closes a block after six rows, 48 bytes: of 49 bytes the last
  // is dropped, while 56 bytes open a second block that has one row and no end label. Word mode
  // writes only whole lines of 64 bytes, so 63 give nothing and 65 lose one. Data mode drops
  // nothing: 35 bytes become a line of 32 and a line of 3, and an empty input still gets both
  // labels.
  const std::vector<Case> cases = {
      {"byte, 7 bytes", ListingMode::Byte, Sequence(7), ""},
      {"byte, 49 bytes", ListingMode::Byte, Sequence(49),
       "\r\nlvl1_Map_0:\r\n\r\n" + ByteLine(0, 8) + ByteLine(8, 8) + ByteLine(16, 8) + ByteLine(24, 8) +
           ByteLine(32, 8) + ByteLine(40, 8) + "lvl1Map_0_End:\r\n\r\n"},
      {"byte, 56 bytes", ListingMode::Byte, Sequence(56),
       "\r\n"
       "lvl1_Map_0:\r\n"
       "\r\n"
       "  .db $00,$01,$02,$03,$04,$05,$06,$07\r\n"
       "  .db $08,$09,$0A,$0B,$0C,$0D,$0E,$0F\r\n"
       "  .db $10,$11,$12,$13,$14,$15,$16,$17\r\n"
       "  .db $18,$19,$1A,$1B,$1C,$1D,$1E,$1F\r\n"
       "  .db $20,$21,$22,$23,$24,$25,$26,$27\r\n"
       "  .db $28,$29,$2A,$2B,$2C,$2D,$2E,$2F\r\n"
       "lvl1Map_0_End:\r\n"
       "\r\n"
       "\r\n"
       "lvl1_Map_1:\r\n"
       "\r\n"
       "  .db $30,$31,$32,$33,$34,$35,$36,$37\r\n"},
      {"word, 63 bytes", ListingMode::Word, Sequence(63), ""},
      {"word, 65 bytes", ListingMode::Word, Sequence(65),
       "  .dw $0100,$0302,$0504,$0706,$0908,$0B0A,$0D0C,$0F0E,$1110,$1312,$1514,$1716,$1918,$1B1A,$1D1C,$1F1E,"
       "$2120,$2322,$2524,$2726,$2928,$2B2A,$2D2C,$2F2E,$3130,$3332,$3534,$3736,$3938,$3B3A,$3D3C,$3F3E\r\n"},
      {"word, low byte first", ListingMode::Word, starts_1234, "  .dw $1234,$0000,$0000,$0000,$0000,$0000,$0000,$0000,$0000,$0000,$0000,$0000,$0000,$0000,$0000,$0000,"
       "$0000,$0000,$0000,$0000,$0000,$0000,$0000,$0000,$0000,$0000,$0000,$0000,$0000,$0000,$0000,$0000\r\n"},
      {"data, empty", ListingMode::CompressedData, {}, "\r\nlvl1_XMapData:\r\n\r\nlvl1_XMapData_end:"},
      {"data, 35 bytes", ListingMode::CompressedData, Sequence(35),
       "\r\nlvl1_XMapData:\r\n\r\n" + ByteLine(0, 32) + ByteLine(32, 3) + "lvl1_XMapData_end:"},
  };
  for (const Case& c : cases) {
    folder_.Write("map.bin", c.input);
    // A longer earlier listing must not leave anything behind.
    folder_.Write("map.asm", std::string(4000, 'x'));
    EXPECT_EQ(Convert(c.mode), c.listing) << c.name;
  }
}

TEST_F(BinToListing, LabelIsUsedUnchangedAndWordListingIgnoresIt) {
  // 64 bytes are the least that give word mode a line. With fewer, both word listings below would
  // be empty and equal whatever the label did.
  folder_.Write("map.bin", Sequence(64));
  struct Case {
    ListingMode mode;
    const char* label;
    std::string start;
  };
  for (const Case& c : {Case{ListingMode::Byte, "", "\r\n_Map_0:\r\n"},
                        Case{ListingMode::CompressedData, " a b", "\r\n a b_XMapData:\r\n"}}) {
    // Only the start is compared, since the label is what matters here. An empty label leaves the
    // bare "_Map_0", and the leading space of " a b" survives.
    EXPECT_EQ(Convert(c.mode, c.label).substr(0, c.start.size()), c.start) << c.label;
  }
  EXPECT_EQ(Convert(ListingMode::Word, "lvl1"), Convert(ListingMode::Word, "other"));
}

TEST_F(BinToListing, InputThatCannotBeOpenedLeavesTheEarlierListing) {
  struct Case {
    const char* name;
    std::string input_file;
    const char* error;
  };
  // Neither case writes map.bin. The folder case passes the test's own folder as the input, and
  // its error text depends on the platform.
  const std::vector<Case> cases = {
      {"missing input", folder_.File("missing.bin"), "File not found"},
      {"folder as input", folder_.path().string(), testing::kFolderAsFileText},
  };
  for (const Case& c : cases) {
    folder_.Write("map.asm", "an earlier listing");
    testing::ExpectErrorText<runtime::RuntimeError>(
        [&] {
          ConvertBinToListing(
              {.input_file = c.input_file, .label = "lvl1", .mode = ListingMode::Byte, .output_file = Output()});
        },
        c.error);
    EXPECT_EQ(ReadText(Output()), "an earlier listing") << c.name;
    // The earlier map.asm is the only entry expected, so a half-written temporary file would raise
    // the count to 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1) << c.name << ": a file was left";
  }
}

TEST_F(BinToListing, OutputThatCannotBeCreatedLeavesNoFile) {
  // The input is valid, so the error can only come from the output, whose parent folders do not
  // exist.
  folder_.Write("map.bin", Sequence(64));
  testing::ExpectErrorText(
      [&] {
        ConvertBinToListing({.input_file = Input(),
                             .label = "lvl1",
                             .mode = ListingMode::Byte,
                             .output_file = folder_.File("no/such/map.asm")});
      },
      testing::kMissingOutputFolderText);
}

// A hard link shares its bytes with other.asm and a symbolic link leads to it, so writing into the
// opened output would change that file too. The converter has to put a new file in place of the
// link's name.
TEST_F(BinToListing, OutputThatIsALinkIsReplacedNotWrittenThrough) {
  folder_.Write("map.bin", Sequence(64));
  const std::string other = folder_.Write("other.asm", "another file's bytes");
  std::vector<std::string> links = {folder_.File("hard.asm")};
  std::filesystem::create_hard_link(other, links.back());
  if (!testing::kWindows) {
    links.push_back(folder_.File("symbolic.asm"));
    std::filesystem::create_symlink(other, links.back());
  }
  for (const std::string& link : links) {
    ConvertBinToListing({.input_file = Input(), .label = "lvl1", .mode = ListingMode::Byte, .output_file = link});
    // The 11 characters are CR LF and the nine of "lvl1_Map_", enough to tell the listing from the
    // linked file's text.
    EXPECT_EQ(ReadText(link).substr(0, 11), "\r\nlvl1_Map_") << link;
    EXPECT_EQ(ReadText(other), "another file's bytes") << link;
  }
}

TEST_F(BinToListing, EmptyInputNameIsRefusedBeforeTheOutputIsTouched) {
  // The pass with an existing output must come first: its file is removed at the end of the loop
  // body, so the second pass starts without one and shows that none is created.
  for (bool output_exists : {true, false}) {
    if (output_exists) folder_.Write("map.asm", "an earlier listing");
    try {
      ConvertBinToListing({.input_file = "", .label = "lvl1", .mode = ListingMode::Byte, .output_file = Output()});
      ADD_FAILURE() << "an empty input name was converted";
    } catch (const runtime::InOutError& error) {
      EXPECT_STREQ(error.what(), "File not found");
    }
    EXPECT_EQ(Exists(Output()), output_exists);
    if (output_exists) {
      EXPECT_EQ(ReadText(Output()), "an earlier listing");
    }
    // In the second pass there is nothing to remove, which this call reports by returning false,
    // not by throwing.
    std::filesystem::remove(Output());
  }
}

TEST_F(BinToListing, OutputNamingTheInputItselfIsRefused) {
  std::filesystem::create_directory(folder_.path() / "sub");
  const std::string input = folder_.Write("map.bin", Sequence(64));
  const std::string hard_link = folder_.File("link.bin");
  std::filesystem::create_hard_link(input, hard_link);
  // One file under several names: its own path, a detour through "sub", and a hard link. Comparing
  // the path texts would catch only the first. The folder "sub" is created above because POSIX
  // resolves "sub/.." only when it exists.
  std::vector<std::string> outputs = {input, folder_.File("sub/../map.bin"), hard_link};
  if (!testing::kWindows) {
    // Wine's CreateSymbolicLinkW reports success and makes no link: symbolic links are met on POSIX only.
    outputs.push_back(folder_.File("symlink.asm"));
    std::filesystem::create_symlink(input, outputs.back());
  }

  for (const std::string& output : outputs) {
    try {
      ConvertBinToListing({.input_file = input, .label = "lvl1", .mode = ListingMode::Byte, .output_file = output});
      ADD_FAILURE() << output << ": the input was overwritten by its own listing";
    } catch (const runtime::RuntimeError& error) {
      // The message repeats the output name just as the caller gave it, not a resolved path.
      EXPECT_EQ(error.what(), "The output file is the input file: " + output);
    }
    // Checked after each output, because the next name leads to the same file and needs its bytes
    // intact.
    EXPECT_EQ(testing::ReadBytes(input), Sequence(64)) << output;
  }
}

TEST_F(BinToListing, MissingInputNamedLikeTheOutputIsRefused) {
  const std::string input = folder_.File("missing.bin");
  // With no file on disk there is no identity to compare, so the match must come from the names
  // once "." and ".." are worked out. Here "sub" does not exist either, so that step cannot depend
  // on the folder being there.
  for (const std::string& output : {input, folder_.File("./missing.bin"), folder_.File("sub/../missing.bin")}) {
    try {
      ConvertBinToListing({.input_file = input, .label = "lvl1", .mode = ListingMode::Byte, .output_file = output});
      ADD_FAILURE() << output << ": the output step made the input it then read";
    } catch (const runtime::RuntimeError& error) {
      EXPECT_EQ(error.what(), "The output file is the input file: " + output);
    }
    EXPECT_FALSE(Exists(input)) << output;
  }
}

}  // namespace
}  // namespace plenthor::tools
