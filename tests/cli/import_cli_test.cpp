// plenthor-cli import run as a process: a picture made into an export set that encode and preview
// turn back into the same picture, and each refusal leaving the set as it was.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "tests/support/cli_fixture.hpp"
#include "tests/support/files_after.hpp"
#include "tests/support/png_fixture.hpp"
#include "tests/support/png_reader.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::testing {
namespace {

constexpr std::uint32_t kWidth = 256;
constexpr std::uint32_t kHeight = 64;
constexpr std::size_t kMotifs = 5;

// Five motifs, each drawn in some cells as it is and in others mirrored across, down or both;
// motif 4 is symmetric across, so its mirror across is itself. The level has exactly 5 tiles up
// to flips, and they take two palettes: motifs 0-2 use colours 0-11, motifs 3-4 colours 12-27.
std::uint8_t Channel(int level) { return static_cast<std::uint8_t>(level * 85); }

std::array<std::uint8_t, 3> MotifColour(std::size_t motif, std::size_t x, std::size_t y) {
  int number = 0;
  if (motif < 3) {
    number = static_cast<int>((x * 3 + y * 5 + motif) % 12);
  } else if (motif == 3) {
    number = 12 + static_cast<int>((x + 2 * y) % 16);
  } else {
    number = 12 + static_cast<int>((std::min(x, 7 - x) + y) % 16);
  }
  number = number < 12 ? number : number + 4;  // 12-27 -> 16-31, so both halves of the colours are used
  return {Channel(number & 3), Channel(number >> 2 & 3), Channel(number >> 4 & 3)};
}

PngFixture LevelPicture() {
  PngFixture png{kWidth, kHeight, 2, {}, {}};
  png.samples.resize(kWidth * kHeight * 3);
  for (std::size_t y = 0; y < kHeight; ++y) {
    for (std::size_t x = 0; x < kWidth; ++x) {
      const std::size_t cell = y / 8 * 32 + x / 8;
      const std::size_t motif = cell * 7 % kMotifs;
      const std::size_t turn = cell / kMotifs % 4;
      const std::size_t from_x = (turn & 1) != 0 ? 7 - x % 8 : x % 8;
      const std::size_t from_y = (turn & 2) != 0 ? 7 - y % 8 : y % 8;
      const auto colour = MotifColour(motif, from_x, from_y);
      std::copy(colour.begin(), colour.end(), png.samples.begin() + static_cast<std::ptrdiff_t>((y * kWidth + x) * 3));
    }
  }
  return png;
}

class CliImport : public CliFixture {
 protected:
  // import, encode, preview: the preview's pixels.
  std::vector<std::uint8_t> RoundTrip(const std::vector<std::string>& import_arguments,
                                      const std::vector<std::string>& preview_options = {}) {
    const ProcessResult imported = Run(import_arguments);
    EXPECT_EQ(imported.exit_status, 0) << imported.err;
    last_out_ = imported.out;
    EXPECT_EQ(Run({"encode", "level.map"}).exit_status, 0);
    std::vector<std::string> preview_arguments = {"preview", "level.map", "-o", "back.png"};
    preview_arguments.insert(preview_arguments.end(), preview_options.begin(), preview_options.end());
    const ProcessResult preview = Run(preview_arguments);
    EXPECT_EQ(preview.exit_status, 0) << preview.err;
    return ReadPng(folder_.File("back.png")).rgb;
  }

  std::string last_out_;
};

TEST_F(CliImport, PictureComesBackPixelForPixelWithItsTilesFolded) {
  const PngFixture picture = LevelPicture();
  folder_.Write("level.png", EncodePng(picture));
  EXPECT_EQ(RoundTrip({"import", "level.png"}), picture.samples);
  EXPECT_EQ(last_out_,
            "Imported level.png: 5 unique tiles (251 more found as repeats, 178 of them flipped), 256 map entries, "
            "28 colours in 2 palettes\n");
  EXPECT_EQ(ReadText(folder_.File("level.til")).size(), 5u * 64);
  EXPECT_EQ(ReadText(folder_.File("level.map")).size(), 256u * 4);
  EXPECT_EQ(ReadText(folder_.File("level.pal")).size(), 64u);

  // Without flips each motif's orientations are tiles of their own: 4 + 4 + 4 + 4 + 2.
  EXPECT_EQ(RoundTrip({"import", "level.png", "--no-flips"}), picture.samples);
  EXPECT_EQ(last_out_.rfind("Imported level.png: 18 unique tiles (238 more found as repeats, 0 of them flipped)", 0), 0u)
      << last_out_;
}

TEST_F(CliImport, IndexedPictureKeepsItsPaletteOrder) {
  PngFixture png{kWidth, 32, 3, {}, {}};
  for (int entry = 0; entry < 20; ++entry) {
    const int value = (entry * 7) % 64;
    png.palette.insert(png.palette.end(), {Channel(value & 3), Channel(value >> 2 & 3), Channel(value >> 4 & 3)});
  }
  for (std::size_t y = 0; y < 32; ++y) {
    for (std::size_t x = 0; x < kWidth; ++x) {
      const std::size_t cell = y / 8 * 32 + x / 8;
      png.samples.push_back(static_cast<std::uint8_t>(cell % 3 == 2 ? 16 + (x + y) % 4 : (x * y + cell) % 16));
    }
  }
  folder_.Write("level.png", EncodePng(png));
  const std::vector<std::uint8_t> back = RoundTrip({"import", "level.png", "-o", "level"});
  std::vector<std::uint8_t> want;
  for (const std::uint8_t index : png.samples) want.insert(want.end(), png.palette.begin() + index * 3, png.palette.begin() + index * 3 + 3);
  EXPECT_EQ(back, want);
  std::string pal;
  for (int entry = 0; entry < 32; ++entry) {
    const int value = entry < 20 ? (entry * 7) % 64 : 0;
    pal += "0123456789ABCDEF"[value >> 4];
    pal += "0123456789ABCDEF"[value & 15];
  }
  EXPECT_EQ(ReadText(folder_.File("level.pal")), pal);
}

constexpr std::array<std::uint8_t, 4> kImageDataType = {'I', 'D', 'A', 'T'};

TEST_F(CliImport, RefusalsExitOneAndLeaveTheSetAsItWas) {
  PngFixture wide{264, 32, 2, std::vector<std::uint8_t>(264 * 32 * 3, 0), {}};
  PngFixture off_colour = LevelPicture();
  off_colour.samples[(9 * kWidth + 30) * 3 + 1] = 100;
  PngFixture see_through{kWidth, 32, 6, std::vector<std::uint8_t>(kWidth * 32 * 4, 255), {}};
  see_through.samples[(2 * kWidth + 3) * 4 + 3] = 128;
  see_through.samples[(1 * kWidth + 9) * 4 + 3] = 0;  // fully transparent: the background
  PngFixture past_palette{kWidth, 32, 3, std::vector<std::uint8_t>(kWidth * 32, 1), {0, 0, 0, 85, 85, 85, 0, 0, 255, 0, 0, 85}};
  past_palette.samples[3 * kWidth + 3] = 9;
  PngFixture broken_palette = past_palette;
  broken_palette.palette.resize(4);
  const std::vector<std::uint8_t> level = EncodePng(LevelPicture());
  std::vector<std::uint8_t> truncated = EncodePng(LevelPicture());
  truncated.resize(truncated.size() / 2);
  // An image data chunk that states 2 GiB: refused before any buffer of that size is asked for.
  std::vector<std::uint8_t> overlong = level;
  const auto idat = std::search(overlong.begin(), overlong.end(), kImageDataType.begin(), kImageDataType.end());
  std::fill(idat - 4, idat, std::uint8_t{0});
  *(idat - 4) = 0x7F;
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> extra;
    std::string err;
  } cases[] = {
      {"wide", EncodePng(wide), {},
       "plenthor-cli: in.png: the picture is 264 x 32 pixels; a level is 256 pixels wide at most\n"},
      {"off colour", EncodePng(off_colour), {},
       "plenthor-cli: in.png: pixel (30, 9): colour #556400 is no colour the console shows (each channel 0, 85, 170 "
       "or 255); --system gg takes it as a Game Gear colour\n"},
      {"partly transparent", EncodePng(see_through), {},
       "plenthor-cli: in.png: pixel (3, 2) is partly transparent (alpha 128); a tile's pixel is opaque or fully "
       "transparent\n"},
      {"entry past the palette", EncodePng(past_palette), {},
       "plenthor-cli: in.png: pixel (3, 3): palette entry 9 is past the picture's 4 entries\n"},
      {"palette of part of an entry", EncodePng(broken_palette), {},
       "plenthor-cli: in.png: cannot read the PNG: its palette chunk is 4 bytes, not 1 to 256 entries of 3\n"},
      {"a map as tiles", level, {"--tiles", "in.map"},
       "plenthor-cli: in.map: --tiles takes an earlier set's tiles, a .til file\n"},
      {"tiles as a palette", level, {"--palette", "in.til"},
       "plenthor-cli: in.til: --palette takes an earlier set's palette, a .pal file\n"},
      {"output over the earlier tiles", level, {"--tiles", "in.til", "-o", "in"},
       "plenthor-cli: The output file is the input file: in.til\n"},
      // Earlier tiles are read as encode reads a tile file, and named the same way.
      {"earlier tiles with a letter", level, {"--tiles", "letter.til"},
       "plenthor-cli: letter.til: byte 3: '$G' is not a valid integer value\n"},
      {"earlier tiles past a whole tile", level, {"--tiles", "long.til"},
       "plenthor-cli: long.til: byte 66: 65 digits are no whole number of tiles of 64\n"},
      {"truncated", truncated, {}, ""},
      {"image data past the end", overlong, {}, "plenthor-cli: in.png: cannot read the PNG: outofdata\n"},
      {"not a png", {'G', 'I', 'F', '8', '9', 'a'}, {}, "plenthor-cli: in.png: not a PNG file\n"},
      {"layer of a picture", level, {"--layer", "x"},
       "plenthor-cli: in.png: --layer is for a Tiled map; a picture has no layers\n"},
  };
  folder_.Write("letter.til", "01G" + std::string(61, '0'));
  folder_.Write("long.til", std::string(65, '0'));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder_.Write("in.png", c.bytes);
    folder_.Write("in.til", "earlier");
    std::vector<std::string> arguments = {"import", "in.png"};
    arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
    const ProcessResult result = Run(arguments);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.out, "");
    if (!c.err.empty()) {
      EXPECT_EQ(result.err, c.err);
    } else {
      EXPECT_EQ(result.err.rfind("plenthor-cli: in.png: cannot read the PNG: ", 0), 0u) << result.err;
    }
    ExpectFilesAfter(folder_, {{"in.til", "earlier"}}, {"in.map", "in.pal"}, c.name);
  }
  const ProcessResult wrong_kind = Run({"import", "level.bmp"});
  EXPECT_EQ(wrong_kind.exit_status, 1);
  EXPECT_EQ(wrong_kind.err, "plenthor-cli: level.bmp: not a .png picture, nor a .tmx or .tmj Tiled map\n");
  EXPECT_EQ(Run({"import"}).exit_status, 2);
  EXPECT_EQ(Run({"import", "in.png", "--no-new-tiles"}).exit_status, 2);
  for (const char* colour : {"808080", "00AA", "0000AG", "#0000AA0"}) {
    const ProcessResult bad = Run({"import", "in.png", "--background", colour});
    EXPECT_EQ(bad.exit_status, 2) << colour;
    EXPECT_NE(bad.err.find("is no console colour RRGGBB"), std::string::npos) << bad.err;
  }
}

TEST_F(CliImport, EarlierTilesKeepTheirNumbers) {
  const PngFixture picture = LevelPicture();
  folder_.Write("level.png", EncodePng(picture));
  ASSERT_EQ(Run({"import", "level.png", "-o", "first"}).exit_status, 0);
  const std::string first_tiles = ReadText(folder_.File("first.til"));
  // The same picture on top of the first set adds nothing and keeps the numbering.
  const ProcessResult again = Run({"import", "level.png", "--tiles", "first.til", "--palette", "first.pal", "--no-new-tiles"});
  EXPECT_EQ(again.exit_status, 0) << again.err;
  EXPECT_EQ(again.out.rfind("Imported level.png: 5 unique tiles, 0 added to the 5 of first.til", 0), 0u) << again.out;
  EXPECT_EQ(ReadText(folder_.File("level.til")), first_tiles);
  EXPECT_EQ(ReadText(folder_.File("level.map")), ReadText(folder_.File("first.map")));

  // A set that lacks the last motif: the first cell drawing it is named.
  folder_.Write("four.til", first_tiles.substr(0, 4 * 64));
  const ProcessResult refused = Run({"import", "level.png", "--tiles", "four.til", "--no-new-tiles", "-o", "x"});
  EXPECT_EQ(refused.exit_status, 1);
  EXPECT_EQ(refused.err.rfind("plenthor-cli: level.png: cell (", 0), 0u) << refused.err;
  EXPECT_NE(refused.err.find("needs a tile that the earlier tiles do not hold"), std::string::npos);
  EXPECT_FALSE(Exists(folder_.File("x.til")));
  // Growing the earlier set in place would replace its map with this level's: refused, the set kept.
  const std::string first_map = ReadText(folder_.File("first.map"));
  const ProcessResult onto = Run({"import", "level.png", "-o", "first", "--tiles", "first.til", "--palette", "first.pal"});
  EXPECT_EQ(onto.exit_status, 1);
  EXPECT_EQ(onto.err, "plenthor-cli: The output file is the input file: first.til\n");
  EXPECT_EQ(ReadText(folder_.File("first.til")), first_tiles);
  EXPECT_EQ(ReadText(folder_.File("first.map")), first_map);
  // ... and so through another name of the same file.
  std::filesystem::create_hard_link(folder_.path() / "first.til", folder_.path() / "other.til");
  const ProcessResult linked = Run({"import", "level.png", "-o", "other", "--tiles", "first.til"});
  EXPECT_EQ(linked.exit_status, 1);
  EXPECT_EQ(linked.err, "plenthor-cli: The output file is the input file: other.til\n");
  EXPECT_EQ(ReadText(folder_.File("first.til")), first_tiles);
  EXPECT_FALSE(Exists(folder_.File("other.map")));
  const ProcessResult added = Run({"import", "level.png", "--tiles", "four.til", "-o", "y"});
  EXPECT_EQ(added.exit_status, 0) << added.err;
  EXPECT_EQ(added.out.rfind("Imported level.png: 5 unique tiles, 1 added to the 4 of four.til", 0), 0u) << added.out;
}

// A PNG file with a tRNS chunk (one alpha an entry) put after its palette.
std::vector<std::uint8_t> WithEntryAlpha(std::vector<std::uint8_t> png, const std::vector<std::uint8_t>& alpha) {
  std::vector<std::uint8_t> chunk;
  for (const int shift : {24, 16, 8, 0}) chunk.push_back(static_cast<std::uint8_t>(alpha.size() >> shift));
  // Byte by byte: mingw's GCC takes an inserted list for a copy past the chunk (-Wstringop-overflow).
  for (const char letter : {'t', 'R', 'N', 'S'}) chunk.push_back(static_cast<std::uint8_t>(letter));
  chunk.insert(chunk.end(), alpha.begin(), alpha.end());
  const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(4 + alpha.size())));
  for (const int shift : {24, 16, 8, 0}) chunk.push_back(static_cast<std::uint8_t>(crc >> shift));
  const std::uint8_t idat[] = {'I', 'D', 'A', 'T'};
  const auto at = std::search(png.begin(), png.end(), std::begin(idat), std::end(idat)) - 4;
  png.insert(at, chunk.begin(), chunk.end());
  return png;
}

TEST_F(CliImport, TransparentPixelsShowTheBackgroundColour) {
  // An RGBA picture whose see-through pixels hold a colour the console cannot show, and an
  // indexed one of an editor's 256 entries, most no console colour, entry 0 see-through.
  PngFixture rgba{kWidth, 32, 6, {}, {}};
  PngFixture indexed{kWidth, 32, 3, {}, {}};
  for (int entry = 0; entry < 256; ++entry) {
    const int value = entry < 8 ? entry * 5 : 0;
    indexed.palette.insert(indexed.palette.end(), {entry < 8 ? Channel(value & 3) : std::uint8_t{40}, Channel(value >> 2 & 3),
                                                   Channel(value >> 4 & 3)});
  }
  std::vector<std::uint8_t> want;
  const std::array<std::uint8_t, 3> blue = {0, 0, 170};
  for (std::size_t y = 0; y < 32; ++y) {
    for (std::size_t x = 0; x < kWidth; ++x) {
      const bool clear = (x + 3 * y) % 7 == 0 || x / 8 == 5;
      const std::size_t entry = clear ? 0 : 1 + (x + y) % 7;
      const auto colour = MotifColour(0, x % 8, y % 8);
      rgba.samples.insert(rgba.samples.end(), {clear ? std::uint8_t{100} : colour[0], colour[1], colour[2],
                                               clear ? std::uint8_t{0} : std::uint8_t{255}});
      indexed.samples.push_back(static_cast<std::uint8_t>(entry));
      want.insert(want.end(), clear ? blue.begin() : colour.begin(), clear ? blue.end() : colour.end());
    }
  }
  folder_.Write("level.png", EncodePng(rgba));
  EXPECT_EQ(RoundTrip({"import", "level.png", "--background", "0000aa"}), want);
  EXPECT_EQ(ReadText(folder_.File("level.pal")).substr(0, 2), "20");

  std::vector<std::uint8_t> alpha(256, 255);
  alpha[0] = 0;
  folder_.Write("level.png", WithEntryAlpha(EncodePng(indexed), alpha));
  want.clear();
  for (std::size_t pixel = 0; pixel < indexed.samples.size(); ++pixel) {
    const std::size_t entry = indexed.samples[pixel];
    for (std::size_t channel = 0; channel < 3; ++channel) {
      want.push_back(entry == 0 ? blue[channel] : indexed.palette[3 * entry + channel]);
    }
  }
  EXPECT_EQ(RoundTrip({"import", "level.png", "--background", "#0000AA"}), want);
  // One palette of 16 entries: 0 the background, 1-7 the picture's, the unused rest black.
  EXPECT_EQ(ReadText(folder_.File("level.pal")), "20050A0F14191E23" "0000000000000000");
}

TEST_F(CliImport, GameGearPictureComesBackInItsOwnColours) {
  // Each channel level n of the Master System's four becomes 4n + 1 of the Game Gear's 16.
  PngFixture picture = LevelPicture();
  for (std::uint8_t& sample : picture.samples) sample = static_cast<std::uint8_t>(17 * (sample / 85 * 4 + 1));
  folder_.Write("level.png", EncodePng(picture));

  const ProcessResult refused = Run({"import", "level.png"});
  EXPECT_EQ(refused.exit_status, 1);
  EXPECT_EQ(refused.err,
            "plenthor-cli: level.png: pixel (0, 0): colour #111111 is no colour the console shows (each channel 0, "
            "85, 170 or 255); --system gg takes it as a Game Gear colour\n");

  EXPECT_EQ(RoundTrip({"import", "level.png", "--system", "gg"}, {"--system", "gg"}), picture.samples);
  EXPECT_EQ(last_out_,
            "Imported level.png: 5 unique tiles (251 more found as repeats, 178 of them flipped), 256 map entries, "
            "28 colours in 2 palettes\n");
  // Four digits a colour, the colour RAM word $0BGR, in the order the first cell uses them.
  const std::string palette = ReadText(folder_.File("level.pal"));
  EXPECT_EQ(palette.size(), 128u);
  EXPECT_EQ(palette.substr(0, 16), "0111011D01590195");

  // The Master System's reading of the set's palette says which option reads it.
  const ProcessResult wrong_system = Run({"preview", "level.map", "-o", "back.png"});
  EXPECT_EQ(wrong_system.exit_status, 1);
  EXPECT_NE(wrong_system.err.find("not 128 characters; that is a Game Gear palette of 32 colours (--system gg)"),
            std::string::npos)
      << wrong_system.err;

  const ProcessResult background = Run({"import", "level.png", "--background", "111111"});
  EXPECT_EQ(background.exit_status, 2);
  EXPECT_NE(background.err.find("'111111' is no console colour RRGGBB (six hex digits, each channel 00, 55, AA or FF); "
                                "--system gg takes it as a Game Gear colour"),
            std::string::npos)
      << background.err;
  EXPECT_EQ(Run({"import", "level.png", "--background", "111111", "--system", "gg"}).exit_status, 0);
  EXPECT_EQ(Run({"import", "level.png", "--system", "md"}).exit_status, 2);
}

TEST_F(CliImport, ShortAndNarrowPicturesArePaddedWithBackgroundTiles) {
  const struct {
    std::uint32_t width, height;
    std::string lines;
  } cases[] = {
      {256, 112, "Padded with 2 rows of background tiles at the bottom, to whole rows of 4 x 4 groups\n"},
      {160, 144,
       "Padded with 12 columns of background tiles at the right, to 256 pixels across\n"
       "Padded with 2 rows of background tiles at the bottom, to whole rows of 4 x 4 groups\n"},
      {248, 32, "Padded with 1 column of background tiles at the right, to 256 pixels across\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    PngFixture png{c.width, c.height, 2, {}, {}};
    for (std::size_t y = 0; y < c.height; ++y) {
      for (std::size_t x = 0; x < c.width; ++x) {
        const auto colour = MotifColour((x / 8 + y / 8) % 3, x % 8, y % 8);
        png.samples.insert(png.samples.end(), colour.begin(), colour.end());
      }
    }
    folder_.Write("level.png", EncodePng(png));
    const std::vector<std::uint8_t> back = RoundTrip({"import", "level.png"});
    EXPECT_EQ(last_out_.rfind(c.lines + "Imported level.png: ", 0), 0u) << last_out_;
    const std::size_t height = (c.height + 31) / 32 * 32;
    ASSERT_EQ(back.size(), kWidth * height * 3);
    for (std::size_t y = 0; y < height; ++y) {
      for (std::size_t x = 0; x < kWidth; ++x) {
        const bool inside = x < c.width && y < c.height;
        for (std::size_t channel = 0; channel < 3; ++channel) {
          const std::uint8_t want = inside ? png.samples[(y * c.width + x) * 3 + channel] : 0;
          ASSERT_EQ(back[(y * kWidth + x) * 3 + channel], want) << x << ", " << y;
        }
      }
    }
  }
}

TEST_F(CliImport, OutputNamesTakeTheSourcesNameOrTheBaseGiven) {
  std::filesystem::create_directory(folder_.path() / "out");
  const struct {
    std::vector<std::string> arguments;
    std::string base;
    std::vector<std::string> absent;
  } cases[] = {
      {{"import", "./level.png"}, "level", {}},
      {{"import", "my.level.png"}, "my.level", {"my.til"}},
      {{"import", "level.png", "-o", "out/"}, "out/level", {"out/.til", "out/.map", "out/.pal"}},
      {{"import", "my.level.png", "-o", "out/."}, "out/my.level", {"out/..til"}},
      {{"import", "level.png", "-o", "lvl.til"}, "lvl", {"lvl.til.til", "lvl.til.map", "lvl.til.pal"}},
      {{"import", "level.png", "-o", "lvl2.PAL"}, "lvl2", {"lvl2.PAL.til"}},
  };
  const std::vector<std::uint8_t> png = EncodePng(LevelPicture());
  folder_.Write("level.png", png);
  folder_.Write("my.level.png", png);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    const ProcessResult result = Run(c.arguments);
    EXPECT_EQ(result.exit_status, 0) << result.err;
    for (const char* extension : {".til", ".map", ".pal"}) EXPECT_TRUE(Exists(folder_.File(c.base + extension))) << extension;
    for (const std::string& name : c.absent) EXPECT_FALSE(Exists(folder_.File(name))) << name;
  }
}

// Cells whose first 10 pixels spell their number (modulo `distinct`) in black and white.
PngFixture NumberedCells(std::uint32_t height, std::size_t distinct) {
  PngFixture png{kWidth, height, 0, std::vector<std::uint8_t>(kWidth * height, 0), {}};
  for (std::size_t y = 0; y < height; ++y) {
    for (std::size_t x = 0; x < kWidth; ++x) {
      const std::size_t number = (y / 8 * 32 + x / 8) % distinct;
      const std::size_t bit = y % 8 * 8 + x % 8;
      png.samples[y * kWidth + x] = bit < 10 && (number >> bit & 1) != 0 ? 255 : 0;
    }
  }
  return png;
}

TEST_F(CliImport, ManyTilesWarnAndTooManyAreRefused) {
  for (const std::size_t tiles : {448u, 449u}) {
    folder_.Write("edge.png", EncodePng(NumberedCells(128, tiles)));
    const ProcessResult edge = Run({"import", "edge.png", "--no-flips"});
    EXPECT_EQ(edge.exit_status, 0) << edge.err;
    EXPECT_EQ(edge.out.rfind("Warning: ", 0) == 0, tiles > 448) << edge.out;
    EXPECT_NE(edge.out.find("Imported edge.png: " + std::to_string(tiles) + " unique tiles"), std::string::npos) << edge.out;
  }
  folder_.Write("many.png", EncodePng(NumberedCells(128, 460)));
  const ProcessResult many = Run({"import", "many.png", "--no-flips"});
  EXPECT_EQ(many.exit_status, 0) << many.err;
  EXPECT_EQ(many.out,
            "Warning: 460 tiles; tile numbers past 447 reach into the video memory a game usually keeps for the map "
            "and sprites\nImported many.png: 460 unique tiles (52 more found as repeats, 0 of them flipped), 512 map "
            "entries, 2 colours in 1 palette\n");
  folder_.Write("too.png", EncodePng(NumberedCells(160, 640)));
  const ProcessResult too = Run({"import", "too.png", "--no-flips"});
  EXPECT_EQ(too.exit_status, 1);
  EXPECT_EQ(too.err, "plenthor-cli: too.png: the level needs 640 distinct tiles; map entries address 512 at most\n");
  EXPECT_FALSE(Exists(folder_.File("too.til")));
}

}  // namespace
}  // namespace plenthor::testing
