// Preview of an encoded export set: the picture read back from the PNG against one built from the hex input.
#include "app/preview_command.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/export_set_commands.hpp"
#include "app/rom_command.hpp"
#include "core/console_palette.hpp"
#include "runtime/runtime_error.hpp"
#include "tests/support/expect_error.hpp"
#include "tests/support/export_set_model.hpp"
#include "tests/support/platform_expectations.hpp"
#include "tests/support/png_reader.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::app {
namespace {

using testing::ModelPicture;
using testing::ModelPixels;
using testing::ReadPng;
using testing::ReadText;
using testing::RgbPicture;
using testing::TempFolder;
using Lines = std::vector<std::string>;

std::string Hex(unsigned value, int digits) {
  char text[8];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

// Five tiles whose pixels differ across and down, so every flip shows.
std::string SlantedTiles() {
  std::string text;
  for (unsigned tile = 0; tile < 5; ++tile) {
    for (unsigned y = 0; y < 8; ++y) {
      for (unsigned x = 0; x < 8; ++x) text += Hex((tile * 7 + x * 3 + y * 5 + x * y) % 16, 1);
    }
  }
  return text;
}

// 32 x 8 entries: every tile with every flip and both palettes, and the priority and top bits set
// here and there, which must change nothing.
std::string MixedMap() {
  const unsigned attributes[] = {0x0000, 0x0200, 0x0400, 0x0600, 0x0800, 0x0A00, 0x0C00, 0x0E00, 0x1000, 0xE600};
  std::string text;
  for (unsigned row = 0; row < 8; ++row) {
    for (unsigned column = 0; column < 32; ++column) {
      text += Hex(((column + row) % 5) | attributes[(column / 3 + row) % 10], 4);
    }
  }
  return text;
}

// 32 different console colours.
std::string DistinctPalette() {
  std::string text;
  for (unsigned colour = 0; colour < 32; ++colour) text += Hex((colour * 37 + 5) % 64, 2);
  return text;
}

class PreviewCommand : public ::testing::Test {
 protected:
  // Writes the export set and encodes it as plenthor-cli encode does.
  void Encode(const std::string& tiles, const std::string& map, const std::string* palette) {
    folder_.Write("level.til", tiles);
    folder_.Write("level.map", map);
    if (palette != nullptr) folder_.Write("level.pal", *palette);
    MainPanel panel;
    panel.label = "lvl1";
    common::MessageLines ignored;
    ASSERT_TRUE(OpenExportSet(folder_.File("level.map"), panel, ignored));
    EncodeExportSet(panel, ignored);
  }
  Lines Preview(PreviewRequest request = {}) {
    request.base_path = folder_.File("level");
    common::MessageLines messages;
    PreviewExportSet(request, messages);
    return messages.lines();
  }
  std::string Base() const { return folder_.File("level"); }

  TempFolder folder_;
};

TEST_F(PreviewCommand, DrawsTheListingsAsTheConsoleShowsTheMap) {
  const std::string palette = DistinctPalette();
  Encode(SlantedTiles(), MixedMap(), &palette);
  EXPECT_EQ(Preview(), (Lines{"Wrote " + Base() + ".preview.png (256 x 64 pixels)"}));
  const RgbPicture picture = ReadPng(Base() + ".preview.png");
  const RgbPicture expected = ModelPicture(SlantedTiles(), MixedMap(), palette);
  ASSERT_EQ(picture.width, expected.width);
  ASSERT_EQ(picture.height, expected.height);
  for (std::size_t i = 0; i < expected.rgb.size(); i += 3) {
    ASSERT_TRUE(std::equal(expected.rgb.begin() + static_cast<std::ptrdiff_t>(i),
                           expected.rgb.begin() + static_cast<std::ptrdiff_t>(i + 3),
                           picture.rgb.begin() + static_cast<std::ptrdiff_t>(i)))
        << "pixel " << i / 3 % 256 << ", " << i / 3 / 256;
  }
  EXPECT_FALSE(testing::Exists(Base() + ".preview-groups.png")) << "only with --groups";
}

// Points at the second value of a listing: after the first block's count byte, it is always a data byte.
std::size_t SecondValue(const std::string& listing) { return listing.find('$', listing.find('$') + 1); }

TEST_F(PreviewCommand, OneChangedByteInAnyListingChangesThePicture) {
  const std::string palette = DistinctPalette();
  Encode(SlantedTiles(), MixedMap(), &palette);
  Preview();
  const RgbPicture original = ReadPng(Base() + ".preview.png");
  for (const char* suffix : {".ctil", ".cmtl", ".cmp"}) {
    const std::string name = Base() + suffix;
    const std::string listing = ReadText(name);
    std::string changed = listing;
    const std::size_t at = SecondValue(listing);
    changed[at + 2] = changed[at + 2] == '0' ? '1' : '0';  // the group index stays below the unique count
    folder_.Write(std::string("level") + suffix, changed);
    Preview();
    EXPECT_NE(ReadPng(Base() + ".preview.png"), original) << suffix << ": " << listing.substr(at, 3) << " made " << changed.substr(at, 3);
    folder_.Write(std::string("level") + suffix, listing);
  }
  Preview();
  EXPECT_EQ(ReadPng(Base() + ".preview.png"), original) << "the listings put back give the picture back";
}

// 32 x 8 entries, 16 groups that each repeat one entry; the entries differ only in bits that leave
// tile 0 as it is, so every group looks the same and only the tints tell them apart.
std::string UsageMap(const std::vector<unsigned>& group_entries) {
  std::string text;
  for (std::size_t index = 0; index < 256; ++index) text += Hex(group_entries[(index / 128) * 8 + index % 32 / 4], 4);
  return text;
}

TEST_F(PreviewCommand, GroupsPictureTintsAndListsTheRarelyUsedGroups) {
  // Unique groups in first-seen order: A=0 used 4 times, B=1 3, C=2 2, D=3 1, E=4 5, F=5 1.
  const unsigned a = 0x0000, b = 0x1000, c = 0x2000, d = 0x3000, e = 0x4000, f = 0x5000;
  const std::string palette = DistinctPalette();
  Encode(std::string(64, '7'), UsageMap({a, b, a, c, d, a, b, e, e, c, f, e, a, b, e, e}), &palette);
  const std::string out = folder_.File("pictures.PNG");
  EXPECT_EQ(Preview({"", "", out, true}),
            (Lines{"Wrote " + out + " (256 x 64 pixels)", "Wrote " + folder_.File("pictures-groups.PNG") + " (256 x 64 pixels)",
                   "Unique groups used at most 3 times: 4 of 6",
                   "Group $03: used 1 time, first at group column 4, row 0",
                   "Group $05: used 1 time, first at group column 2, row 1",
                   "Group $02: used 2 times, first at group column 3, row 0",
                   "Group $01: used 3 times, first at group column 1, row 0"}));

  const RgbPicture plain = ReadPng(out);
  const RgbPicture groups = ReadPng(folder_.File("pictures-groups.PNG"));
  ASSERT_EQ(groups.width, plain.width);
  ASSERT_EQ(groups.height, plain.height);
  // Red against the plain picture, at a pixel inside group `group`.
  const auto redness = [&](std::size_t group) {
    const std::size_t at = 3 * ((group / 8 * 32 + 9) * 256 + group % 8 * 32 + 11);
    const auto channel = [&](std::size_t c) { return int{groups.rgb[at + c]} - int{plain.rgb[at + c]}; };
    return channel(0) - (channel(1) + channel(2)) / 2;
  };
  EXPECT_EQ(redness(0), 0) << "A, used 4 times";
  EXPECT_EQ(redness(7), 0) << "E, used 5 times";
  EXPECT_GT(redness(1), 0) << "B, used 3 times";
  EXPECT_EQ(redness(3), redness(1)) << "C, used twice";
  EXPECT_GT(redness(4), redness(1)) << "D, used once";
  EXPECT_EQ(redness(10), redness(4)) << "F, used once";
}

TEST_F(PreviewCommand, GroupsPictureNameTakesTheMarkBeforePng) {
  struct Case {
    std::string picture;
    std::string groups;
  };
  for (const Case& c : {Case{"level.png", "level-groups.png"}, Case{"dir.png/pic.PNG", "dir.png/pic-groups.PNG"},
                        Case{"pic", "pic-groups"}, Case{"pic.png.old", "pic.png.old-groups"}, Case{".png", "-groups.png"},
                        Case{"png", "png-groups"}}) {
    EXPECT_EQ(GroupsPictureName(c.picture), c.groups) << c.picture;
  }
  EXPECT_EQ(PictureFile({"art/level", "", "", false}), "art/level.preview.png");
  EXPECT_EQ(GroupsPictureName(PictureFile({"art/level", "", "", false})), "art/level.preview-groups.png");
  EXPECT_EQ(PictureFile({"art/level", "", "out/pic.png", false}), "out/pic.png");
}

// Each pixel's expected colour from its palette bit and digit, for sets drawn without a full palette.
void ExpectColours(const RgbPicture& picture, const std::string& tiles, const std::string& map,
                   const std::function<core::Rgb(bool second_palette, unsigned digit)>& colour) {
  const std::vector<testing::ModelPixel> pixels = ModelPixels(tiles, map);
  ASSERT_EQ(picture.rgb.size(), 3 * pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const core::Rgb expected = colour(pixels[i].second_palette, pixels[i].digit);
    ASSERT_EQ((core::Rgb{picture.rgb[3 * i], picture.rgb[3 * i + 1], picture.rgb[3 * i + 2]}), expected)
        << "pixel " << i % 256 << ", " << i / 256;
  }
}

TEST_F(PreviewCommand, SetWithoutPaletteIsDrawnInGreyRamps) {
  Encode(SlantedTiles(), MixedMap(), nullptr);
  EXPECT_EQ(Preview(), (Lines{"No palette at " + Base() + ".pal: drawn in grey, the second palette tinted blue",
                              "Wrote " + Base() + ".preview.png (256 x 64 pixels)"}));
  const core::Palettes ramps = core::GreyRamps();
  ExpectColours(ReadPng(Base() + ".preview.png"), SlantedTiles(), MixedMap(), [&ramps](bool second, unsigned digit) {
    const auto grey = static_cast<std::uint8_t>(17 * digit);
    return second ? ramps[16 + digit] : core::Rgb{grey, grey, grey};
  });
}

TEST_F(PreviewCommand, SixteenColoursLeaveTheSecondPaletteTinted) {
  const std::string sixteen = DistinctPalette().substr(0, 32);
  Encode(SlantedTiles(), MixedMap(), &sixteen);
  EXPECT_EQ(Preview(), (Lines{Base() + ".pal holds 16 colours: tiles on the second palette drawn in grey tinted blue",
                              "Wrote " + Base() + ".preview.png (256 x 64 pixels)"}));
  const core::Palettes ramps = core::GreyRamps();
  ExpectColours(ReadPng(Base() + ".preview.png"), SlantedTiles(), MixedMap(), [&](bool second, unsigned digit) {
    return second ? ramps[16 + digit] : core::ConsoleColour(static_cast<std::uint8_t>(std::stoul(sixteen.substr(2 * digit, 2), nullptr, 16)));
  });

  // A palette given by name is used instead of the set's, which then goes unread.
  const std::string full = DistinctPalette();
  const std::string other = folder_.Write("other.pal", full);
  folder_.Write("level.pal", "not a palette");
  EXPECT_EQ(Preview({"", other, "", false}), (Lines{"Wrote " + Base() + ".preview.png (256 x 64 pixels)"}));
  EXPECT_EQ(ReadPng(Base() + ".preview.png"), ModelPicture(SlantedTiles(), MixedMap(), full));
}

TEST_F(PreviewCommand, SixteenColourLineOnlyWhenTheMapUsesTheSecondPalette) {
  struct Case {
    const char* what;
    unsigned entry;  // one entry of an otherwise all-zero map
    std::size_t colours;
    bool line;
  };
  for (const Case& c : {Case{"second palette", 0x0800, 16, true},
                        Case{"every other attribute bit", 0xF600, 16, false},
                        Case{"first palette only", 0x0000, 16, false},
                        Case{"second palette, 32 colours", 0x0800, 32, false}}) {
    std::string map(4 * 32 * 4, '0');
    map.replace(4 * 37, 4, Hex(c.entry, 4));
    const std::string palette = DistinctPalette().substr(0, 2 * c.colours);
    Encode(SlantedTiles(), map, &palette);
    Lines expected = {"Wrote " + Base() + ".preview.png (256 x 32 pixels)"};
    if (c.line) {
      expected.insert(expected.begin(),
                      Base() + ".pal holds 16 colours: tiles on the second palette drawn in grey tinted blue");
    }
    EXPECT_EQ(Preview(), expected) << c.what;
  }
}

TEST_F(PreviewCommand, TilesPastTheListedOnesAreMarkedAndReported) {
  std::string map = std::string(4 * 32 * 4, '0');
  map.replace(4 * (32 * 2 + 9), 4, "0005");   // column 9, row 2: past the two tiles
  map.replace(4 * (32 * 3 + 1), 4, "0A07");
  const std::string palette = DistinctPalette();
  Encode(SlantedTiles().substr(0, 2 * 64), map, &palette);
  EXPECT_EQ(Preview(), (Lines{"Map entries name tiles past the 2 of " + Base() +
                                  ".ctil, drawn as magenta checks: the first at map column 9, row 2",
                              "Wrote " + Base() + ".preview.png (256 x 32 pixels)"}));
  const RgbPicture picture = ReadPng(Base() + ".preview.png");
  const auto pixel = [&picture](std::size_t x, std::size_t y) {
    const std::size_t at = 3 * (y * 256 + x);
    return core::Rgb{picture.rgb[at], picture.rgb[at + 1], picture.rgb[at + 2]};
  };
  EXPECT_EQ(pixel(9 * 8, 16), (core::Rgb{255, 0, 255}));
  EXPECT_EQ(pixel(9 * 8 + 2, 16), (core::Rgb{0, 0, 0}));
  EXPECT_EQ(pixel(1 * 8 + 3, 24 + 3), (core::Rgb{255, 0, 255}));
}

struct FaultCase {
  const char* name;
  const char* file;          // replaced with `content`, or removed when `content` is null
  const char* content;
  std::string error;         // after the name of the file it concerns
  PreviewRequest request{};  // palette and output names are relative to the folder
  bool preview_only = false;  // rom reads the same set and must fail the same way, unless this is set
};

// One group row past the most the PNG writer takes: 21817 group rows of 32 pixel rows, 769 bytes
// each once filtered, are more than its 512 MiB.
std::string TallIndex() {
  std::string index;
  for (std::size_t line = 0; line < 21817; ++line) index += "  .db $00,$00,$00,$00,$00,$00,$00,$00\r\n";
  return index;
}
const char* const kTooHigh =
    ".cmp: a map of 21817 group rows is too high for one picture: the PNG writer takes at most 21816 group rows "
    "(698112 rows of 256 pixels)";

TEST_F(PreviewCommand, TooHighAMapIsRefusedBeforeAnythingIsDecoded) {
  Encode(SlantedTiles(), MixedMap(), nullptr);
  folder_.Write("level.cmp", TallIndex());
  // Decoding the tiles first would fail on this stream instead.
  folder_.Write("level.ctil", "\r\nlvl1_XTileData:\r\n\r\n  .db $80\r\nlvl1_XTileData_end:");
  testing::ExpectLocatedErrorText([&] { Preview(); }, Base() + kTooHigh);
  EXPECT_FALSE(testing::Exists(Base() + ".preview.png"));
}

TEST_F(PreviewCommand, APictureNamedLikeAnInputIsRefusedBeforeAnythingIsRead) {
  Encode(SlantedTiles(), MixedMap(), nullptr);
  folder_.Write("colours.txt", DistinctPalette());
  folder_.Write("level.pal", DistinctPalette());
  folder_.Write("pic-groups.png", DistinctPalette());
  std::filesystem::create_directory(folder_.File("sub"));
  std::filesystem::create_hard_link(folder_.File("level.cmtl"), folder_.File("linked.png"));
  // The picture the set was imported from, which preview never reads but must not replace.
  folder_.Write("level.png", "the artist's picture");
  std::filesystem::create_hard_link(folder_.File("level.png"), folder_.File("source-link.png"));
  struct Case {
    std::string output;
    std::string palette;
    bool groups;
    std::string refused;  // the picture named in the error
  };
  const std::vector<Case> cases = {
      {"level.ctil", "", false, "level.ctil"},
      {"level.cmtl", "", false, "level.cmtl"},
      {"sub/../level.cmp", "", false, "sub/../level.cmp"},
      {"level.pal", "", false, "level.pal"},
      {"level.map", "", false, "level.map"},
      {"level.til", "", false, "level.til"},
      {"colours.txt", "colours.txt", false, "colours.txt"},
      {"linked.png", "", false, "linked.png"},
      {"pic.png", "pic-groups.png", true, "pic-groups.png"},
      {"level.png", "", false, "level.png"},
      {"source-link.png", "", false, "source-link.png"},
      {"sub/../level.tmx", "", false, "sub/../level.tmx"},
  };
  std::vector<std::pair<std::string, std::string>> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
    if (entry.is_regular_file()) inputs.emplace_back(entry.path().string(), ReadText(entry.path().string()));
  }
  for (const Case& c : cases) {
    const PreviewRequest request{"", c.palette.empty() ? "" : folder_.File(c.palette), folder_.File(c.output), c.groups};
    testing::ExpectErrorText([&] { Preview(request); }, "The output file is the input file: " + folder_.File(c.refused));
    for (const auto& [name, content] : inputs) EXPECT_EQ(ReadText(name), content) << c.output << ": " << name;
    EXPECT_FALSE(testing::Exists(folder_.File("pic.png"))) << c.output;
  }
}

TEST_F(PreviewCommand, BothPicturesAreReplacedTogetherOrNeither) {
  Encode(SlantedTiles(), MixedMap(), nullptr);
  folder_.Write("level.preview.png", "an earlier picture");
  // The groups picture cannot be written where a folder has its name.
  std::filesystem::create_directory(folder_.File("level.preview-groups.png"));
  EXPECT_THROW(Preview({"", "", "", true}), runtime::RuntimeError);
  EXPECT_EQ(ReadText(Base() + ".preview.png"), "an earlier picture");
  std::filesystem::remove(folder_.File("level.preview-groups.png"));
  Preview({"", "", "", true});
  EXPECT_EQ(ReadPng(Base() + ".preview.png").width, 256u);
  EXPECT_EQ(ReadPng(Base() + ".preview-groups.png").width, 256u);
}

// Preview and rom read a set through one reader: each fault of the set fails both with one text.
TEST_F(PreviewCommand, EachFailureNamesItsFile) {
  const std::string palette = DistinctPalette();
  const std::string tall_index = TallIndex();
  const std::string missing_folder = std::string(": ") + testing::kMissingOutputFolderText;
  const std::vector<FaultCase> cases = {
      {"no tile listing", "level.ctil", nullptr, ".ctil: listing not found; run encode on the export set first"},
      {"no group listing", "level.cmtl", nullptr, ".cmtl: listing not found; run encode on the export set first"},
      {"no index listing", "level.cmp", nullptr, ".cmp: listing not found; run encode on the export set first"},
      {"map listing in place of the tiles", "level.ctil", "\r\nlvl1_XMapData:\r\n\r\n  .db $00\r\nlvl1_XMapData_end:",
       ".ctil: offset 2: expected a line ending in \"_XTileData:\""},
      {"bad value", "level.ctil", "\r\nlvl1_XTileData:\r\n\r\n  .db $00,$0O\r\nlvl1_XTileData_end:",
       ".ctil: offset 31: expected \"$\" and two hex digits"},
      {"empty literal", "level.ctil", "\r\nlvl1_XTileData:\r\n\r\n  .db $00,$80,$00,$00\r\nlvl1_XTileData_end:",
       ".ctil: offset 31: malformed plane stream: empty literal block"},
      {"missing last plane", "level.ctil", "\r\nlvl1_XTileData:\r\n\r\n  .db $00,$00,$00\r\nlvl1_XTileData_end:",
       ".ctil: offset 40: malformed plane stream: plane 3 has no terminator"},
      // The first two planes hold one element each, the third none: named at the third's first block.
      {"uneven tile planes", "level.ctil",
       "\r\nlvl1_XTileData:\r\n\r\n  .db $81,$00,$00,$81,$00,$00,$00,$02,$00,$00\r\nlvl1_XTileData_end:",
       ".ctil: offset 51: malformed plane stream: plane 2 holds 0 elements where 1 belong"},
      {"uneven planes", "level.cmtl", "\r\nlvl1_XMapData:\r\n\r\n  .db $02,$00,$00,$00\r\nlvl1_XMapData_end:",
       ".cmtl: offset 26: malformed plane stream: plane 0 holds 2 elements where 1 belong"},
      {"groups cut short", "level.cmtl", "\r\nlvl1_XMapData:\r\n\r\n  .db $81,$00,$00,$81,$00,$00\r\nlvl1_XMapData_end:",
       ".cmtl: offset 51: the groups decode to 2 bytes, not whole groups of 32"},
      {"index past the groups", "level.cmp", "\r\nlvl1_Map_0:\r\n\r\n  .db $00,$01,$00,$00,$00,$00,$00,$00\r\n",
       ".cmp: offset 27: group index $01 names no group: the last unique group is $00"},
      {"index line of 7", "level.cmp", "\r\nlvl1_Map_0:\r\n\r\n  .db $00,$00,$00,$00,$00,$00,$00\r\n",
       ".cmp: offset 17: expected 8 values on the line, not 7"},
      {"empty index", "level.cmp", "", ".cmp: offset 0: no group index: the map has nothing to draw"},
      {"map too high", "level.cmp", tall_index.c_str(), kTooHigh, {}, true},
      {"palette digit", "level.pal", "3F3F3F3G", ".pal: byte 8: 'G' is not a hex digit"},
      {"palette with a line end", "level.pal", "3F3F3F3F3F3F3F3F3F3F3F3F3F3F3F3F\n", ".pal: byte 33: byte $0A is not a hex digit"},
      {"palette of RGB triples", "level.pal", "0000006888FC00A800007800A86C00784000B82010F8B8A8FCFCFC000000000000000000000000000000000000FCE0A8",
       ".pal: byte 97: expected 16 or 32 colours of two hex digits (32 or 64 characters), not 96 characters"},
      {"named palette missing", nullptr, nullptr, ": File not found", {"", "gone.pal", "", false}, true},
      {"picture folder missing", nullptr, nullptr, missing_folder, {"", "", "no/level.png", false}, true},
      {"picture onto a folder", nullptr, nullptr, std::string(": ") + testing::kFolderAsFileText,
       {"", "", "sub", false}, true},
  };
  for (const FaultCase& c : cases) {
    TempFolder folder;
    folder.Write("level.til", std::string(64, '1'));
    folder.Write("level.map", std::string(512, '0'));
    folder.Write("level.pal", palette);
    std::filesystem::create_directory(folder.File("sub"));
    MainPanel panel;
    panel.label = "lvl1";
    common::MessageLines messages;
    OpenExportSet(folder.File("level.map"), panel, messages);
    EncodeExportSet(panel, messages);
    if (c.file != nullptr && c.content == nullptr) std::filesystem::remove(folder.File(c.file));
    if (c.file != nullptr && c.content != nullptr) folder.Write(c.file, c.content);

    PreviewRequest request = c.request;
    request.base_path = folder.File("level");
    if (!request.palette_file.empty()) request.palette_file = folder.File(request.palette_file);
    if (!request.output_file.empty()) request.output_file = folder.File(request.output_file);
    // A named palette or picture is named in the error as given; the listings by the base path.
    const std::string prefix = !request.palette_file.empty() ? request.palette_file
                               : !request.output_file.empty() ? request.output_file
                                                               : folder.File("level");
    testing::ExpectLocatedErrorText([&] { PreviewExportSet(request, messages); }, prefix + c.error);
    EXPECT_FALSE(testing::Exists(folder.File("level.preview.png"))) << c.name << ": no picture after a failure";
    if (c.preview_only) continue;
    // The ROM is built from the same listings and palette, read by the same reader.
    RomRequest rom;
    rom.base_path = folder.File("level");
    testing::ExpectLocatedErrorText([&] { BuildExportSetRom(rom, messages); }, prefix + c.error);
    EXPECT_FALSE(testing::Exists(folder.File("level.sms"))) << c.name << ": no ROM after a failure";
  }
}

}  // namespace
}  // namespace plenthor::app
