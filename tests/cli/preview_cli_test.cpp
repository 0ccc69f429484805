// plenthor-cli preview run as a process: names, options, printed lines and exit statuses.
#include <gtest/gtest.h>

#include "tests/support/platform_expectations.hpp"
#include "tests/support/png_reader.hpp"
#include "tests/support/cli_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::testing {
namespace {

// Tests that need a picture call EncodeSet first, because preview draws from the listings that
// encode writes and stops when they are not there.
class CliPreview : public CliFixture {
 protected:
  // A 32 x 8 map over one flat tile: two groups of entry 0001 among 14 of entry 0000.
  void EncodeSet() {
    std::string map;
    // An entry is four hex digits, 32 to a map row. Index 128 starts row 4, the first of group row
    // 1, and columns 24 to 31 are group columns 6 and 7; index 152 is row 4, column 24, the first
    // entry 0001.
    for (std::size_t index = 0; index < 256; ++index) map += (index >= 128 && index % 32 >= 24) ? "0001" : "0000";
    // One hex digit a pixel, 64 a tile: tile 0 is all 3, tile 1 all C.
    folder_.Write("level.til", std::string(64, '3') + std::string(64, 'C'));
    folder_.Write("level.map", map);
    std::string palette(64, '0');
    // Two digits a colour, so colour 3 starts at offset 6; the other 31 colours stay $00.
    palette.replace(2 * 3, 2, "3F");
    folder_.Write("level.pal", palette);
    ASSERT_EQ(Run({"encode", "level.til"}).exit_status, 0);
  }
};

TEST_F(CliPreview, WritesThePictureBesideTheSet) {
  EncodeSet();
  const ProcessResult result = Run({"preview", "level.pal"});
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.out, "Wrote level.preview.png (256 x 64 pixels)\n");
  EXPECT_EQ(result.err, "");
  const RgbPicture picture = ReadPng(folder_.File("level.preview.png"));
  // Stops the test on a wrong size, since the lines below index into the samples.
  ASSERT_EQ(picture.rgb.size(), 256u * 64 * 3);
  // Pixel value 3 is colour 3, $3F: white; pixel value C is colour 12, $00: black. The second tile
  // fills the last two groups of group row 1.
  EXPECT_EQ(picture.rgb[0], 255);
  // Three samples a pixel, 256 pixels a row: x 200, y 40 is map column 25, row 5, inside the
  // second tile's groups. The next check, at x 180, is column 22, just left of them.
  EXPECT_EQ(picture.rgb[3 * (40 * 256 + 200)], 0);
  EXPECT_EQ(picture.rgb[3 * (40 * 256 + 180)], 255);
}

TEST_F(CliPreview, GroupsAndNamedOutputAndPalette) {
  EncodeSet();
  // Every colour becomes white, while level.pal would leave the second tile black, so an all-white
  // picture proves that --palette took the place of level.pal.
  folder_.Write("bright.pal", std::string(64, 'F'));
  const ProcessResult result = Run({"preview", "level.map", "-o", "shots/out.png", "--palette", "bright.pal", "--groups"});
  EXPECT_EQ(result.exit_status, 1) << "the folder of the picture must exist";
  EXPECT_EQ(result.err, std::string("plenthor-cli: shots/out.png: ") + kMissingOutputFolderText + "\n");

  std::filesystem::create_directory(folder_.File("shots"));
  const ProcessResult again = Run({"preview", "level.map", "-o", "shots/out.png", "--palette", "bright.pal", "--groups"});
  EXPECT_EQ(again.exit_status, 0) << again.err;
  // The map has 16 groups: $00 is used 14 times and $01 twice, so one of the two is within the
  // limit of 3.
  EXPECT_EQ(again.out,
            "Wrote shots/out.png (256 x 64 pixels)\nWrote shots/out-groups.png (256 x 64 pixels)\n"
            "Unique groups used at most 3 times: 1 of 2\nGroup $01: used 2 times, first at group column 6, row 1\n");
  EXPECT_EQ(ReadPng(folder_.File("shots/out.png")).rgb, std::vector<std::uint8_t>(256 * 64 * 3, 255));
  // The plain picture is white throughout, so any difference comes from what --groups draws.
  EXPECT_NE(ReadPng(folder_.File("shots/out-groups.png")), ReadPng(folder_.File("shots/out.png")));
  EXPECT_FALSE(Exists(folder_.File("level.preview.png")));
}

TEST_F(CliPreview, FailuresAndUsage) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  // No set is encoded here, so the first case reaches the missing listing. The last three are
  // usage errors: no file, an option without its value and an unknown option.
  for (const Case& c : {
           Case{{"preview", "level.map"}, 1,
                "plenthor-cli: level.ctil: listing not found; run encode on the export set first\n"},
           Case{{"preview", "level.txt"}, 1, "plenthor-cli: level.txt: not a .til, .map or .pal file\n"},
           Case{{"preview"}, 2, ""},
           Case{{"preview", "level.map", "--palette"}, 2, ""},
           Case{{"preview", "level.map", "--scale", "2"}, 2, ""},
       }) {
    const ProcessResult result = Run(c.arguments);
    EXPECT_EQ(result.exit_status, c.status) << ::testing::PrintToString(c.arguments);
    // Only failures with status 1 have their exact text compared; for usage errors the empty err
    // is a filler.
    if (c.status == 1) {
      EXPECT_EQ(result.err, c.err) << ::testing::PrintToString(c.arguments);
    }
    EXPECT_EQ(result.out, "") << ::testing::PrintToString(c.arguments);
  }
  EXPECT_FALSE(Exists(folder_.File("level.preview.png")));
}

// One palette fault has one text, whichever command reads the palette: preview's and import's
// --palette go through the same reader, and name the byte counted from 1.
TEST_F(CliPreview, APaletteFaultReadsTheSameInPreviewAndImport) {
  EncodeSet();
  ASSERT_EQ(Run({"preview", "level.map"}).exit_status, 0);  // a picture import takes
  // The line feed at offset 32 is byte 33, after 32 valid digits.
  folder_.Write("bad.pal", std::string(32, '3') + "\n");
  const ProcessResult previewed = Run({"preview", "level.map", "-o", "other.png", "--palette", "bad.pal"});
  EXPECT_EQ(previewed.exit_status, 1);
  EXPECT_EQ(previewed.err, "plenthor-cli: bad.pal: byte 33: byte $0A is not a hex digit\n");
  const ProcessResult imported = Run({"import", "level.preview.png", "-o", "other", "--palette", "bad.pal"});
  EXPECT_EQ(imported.exit_status, 1);
  // Compared with preview's own output, so the two commands cannot drift apart in wording.
  EXPECT_EQ(imported.err, previewed.err);
}

// The picture a set was imported from is never preview's output, by default or by name.
TEST_F(CliPreview, TheSourcePictureIsNeverReplaced) {
  EncodeSet();
  folder_.Write("level.png", "the artist's picture");
  // The default name avoids level.png and succeeds; naming it with -o is refused.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"preview", "level.map", "--groups"},
        std::vector<std::string>{"preview", "level.map", "-o", "level.png"}}) {
    const ProcessResult result = Run(arguments);
    EXPECT_EQ(ReadText(folder_.File("level.png")), "the artist's picture") << ::testing::PrintToString(arguments);
    // Three arguments mean the run with the default name; the -o run has four.
    if (arguments.size() == 3) {
      EXPECT_EQ(result.exit_status, 0) << result.err;
      EXPECT_EQ(result.out, "Wrote level.preview.png (256 x 64 pixels)\nWrote level.preview-groups.png (256 x 64 pixels)\n"
                            "Unique groups used at most 3 times: 1 of 2\n"
                            "Group $01: used 2 times, first at group column 6, row 1\n");
    } else {
      EXPECT_EQ(result.exit_status, 1);
      EXPECT_EQ(result.err, "plenthor-cli: The output file is the input file: level.png\n");
    }
  }
}

}  // namespace
}  // namespace plenthor::testing
