// Tiles of planar rows drawn as the name table reads each entry, and the console's colours.
#include "core/map_picture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/console_palette.hpp"
#include "core/text_error.hpp"

namespace plenthor::core {
namespace {

using PixelRule = std::function<int(std::size_t x, std::size_t y)>;

// Packs a tile by hand: byte k of row y holds bit k of each pixel, the first pixel in bit 7.
std::vector<std::uint8_t> PackTile(const PixelRule& pixel) {
  std::vector<std::uint8_t> bytes(32, 0);
  for (std::size_t y = 0; y < 8; ++y) {
    for (std::size_t x = 0; x < 8; ++x) {
      for (std::size_t k = 0; k < 4; ++k) {
        if ((pixel(x, y) >> k) & 1) bytes[y * 4 + k] |= static_cast<std::uint8_t>(0x80 >> x);
      }
    }
  }
  return bytes;
}

// No two pixels of a row or of a column are equal, so every flip changes the tile.
int Slanted(std::size_t x, std::size_t y) { return static_cast<int>((x + 3 * y + 1) % 16); }

Palettes DistinctColours() {
  Palettes palettes{};
  for (std::size_t i = 0; i < palettes.size(); ++i) {
    palettes[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(2 * i), static_cast<std::uint8_t>(255 - i)};
  }
  return palettes;
}

TEST(RenderMap, DrawsEachEntryAsTheNameTableReadsIt) {
  struct Case {
    std::uint16_t entry;
    std::size_t tile;
    bool flip_x;
    bool flip_y;
    bool second_palette;
  };
  const std::vector<Case> cases = {
      {0x0000, 0, false, false, false}, {0x0001, 1, false, false, false}, {0x0201, 1, true, false, false},
      {0x0401, 1, false, true, false},  {0x0601, 1, true, true, false},   {0x0801, 1, false, false, true},
      {0x0E01, 1, true, true, true},    {0x1001, 1, false, false, false},  // priority changes nothing
      {0xE001, 1, false, false, false},                                    // nor do bits 13-15
      {0x0102, 258, false, false, false},                                  // bit 8 is part of the tile number
  };
  // Tile 0 is flat, tile 1 slanted, tile 258 slanted the other way.
  std::vector<std::uint8_t> tiles = PackTile([](std::size_t, std::size_t) { return 5; });
  std::vector<std::uint8_t> slanted = PackTile(Slanted);
  tiles.insert(tiles.end(), slanted.begin(), slanted.end());
  tiles.resize(258 * 32);
  slanted = PackTile([](std::size_t x, std::size_t y) { return Slanted(7 - x, y); });
  tiles.insert(tiles.end(), slanted.begin(), slanted.end());
  const PixelRule tile_pixels[] = {[](std::size_t, std::size_t) { return 5; }, Slanted,
                                   [](std::size_t x, std::size_t y) { return Slanted(7 - x, y); }};

  std::vector<std::uint16_t> entries(32, 0);
  for (std::size_t i = 0; i < cases.size(); ++i) entries[i] = cases[i].entry;
  const Palettes palettes = DistinctColours();
  const RgbImage image = RenderMap({tiles, entries, palettes});
  ASSERT_EQ(image.width(), 256u);
  ASSERT_EQ(image.height(), 8u);

  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const MapEntryFields fields = ReadMapEntry(c.entry);
    EXPECT_EQ(fields.tile, c.tile) << "entry " << c.entry;
    EXPECT_EQ(fields.horizontal_flip, c.flip_x) << "entry " << c.entry;
    EXPECT_EQ(fields.vertical_flip, c.flip_y) << "entry " << c.entry;
    EXPECT_EQ(fields.second_palette, c.second_palette) << "entry " << c.entry;
    const PixelRule& pixel = tile_pixels[c.tile == 0 ? 0 : c.tile == 1 ? 1 : 2];
    for (std::size_t y = 0; y < 8; ++y) {
      for (std::size_t x = 0; x < 8; ++x) {
        const int value = pixel(c.flip_x ? 7 - x : x, c.flip_y ? 7 - y : y);
        ASSERT_EQ(image.At(8 * i + x, y), palettes[(c.second_palette ? 16 : 0) + static_cast<std::size_t>(value)])
            << "entry " << c.entry << " at " << x << ", " << y;
      }
    }
  }
}

TEST(RenderMap, DrawsWholeRowsAndFillsATileCutShortWithZero) {
  std::vector<std::uint8_t> tiles = PackTile(Slanted);
  tiles.insert(tiles.end(), {0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00});  // two rows of tile 1
  std::vector<std::uint16_t> entries(2 * 32 + 5, 1);
  const Palettes palettes = DistinctColours();
  const RgbImage image = RenderMap({tiles, entries, palettes});
  EXPECT_EQ(image.width(), 256u);
  EXPECT_EQ(image.height(), 16u) << "a last partial row is not drawn";
  EXPECT_EQ(TileCount(tiles.size()), 2u);
  for (std::size_t x = 0; x < 8; ++x) {
    EXPECT_EQ(image.At(x, 0), palettes[1]);
    EXPECT_EQ(image.At(x, 1), palettes[2]);
    for (std::size_t y = 2; y < 8; ++y) EXPECT_EQ(image.At(x, y), palettes[0]) << x << ", " << y;
  }
}

TEST(RenderMap, MarksTilesPastTheLastWithAMagentaCheck) {
  const std::vector<std::uint8_t> tiles = PackTile(Slanted);
  std::vector<std::uint16_t> entries(64, 0x0800);
  entries[37] = 0x0001;
  entries[40] = 0x0601;
  EXPECT_EQ(FirstEntryPastTiles(entries, 1), std::optional<std::size_t>(37));
  EXPECT_EQ(FirstEntryPastTiles(entries, 2), std::nullopt);
  EXPECT_EQ(FirstEntryPastTiles({}, 0), std::nullopt);

  const RgbImage image = RenderMap({tiles, entries, DistinctColours()});
  const Rgb magenta{255, 0, 255};
  const Rgb black{0, 0, 0};
  for (std::size_t left : {5 * 8, 8 * 8}) {
    EXPECT_EQ(image.At(left, 8), magenta);
    EXPECT_EQ(image.At(left + 1, 9), magenta);
    EXPECT_EQ(image.At(left + 2, 8), black);
    EXPECT_EQ(image.At(left, 10), black);
    EXPECT_EQ(image.At(left + 7, 15), magenta);
  }
}

TEST(ConsolePalette, ScalesEachTwoBitLevel) {
  struct Case {
    std::uint8_t value;
    Rgb colour;
  };
  for (const Case& c : {Case{0x00, {0, 0, 0}}, Case{0x3F, {255, 255, 255}}, Case{0x01, {85, 0, 0}},
                        Case{0x02, {170, 0, 0}}, Case{0x0C, {0, 255, 0}}, Case{0x10, {0, 0, 85}},
                        Case{0x26, {170, 85, 170}}, Case{0xC0, {0, 0, 0}}, Case{0xFF, {255, 255, 255}}}) {
    EXPECT_EQ(ConsoleColour(c.value), c.colour) << "value " << int{c.value};
  }
}

TEST(ConsolePalette, ReadsSixteenOrThirtyTwoColours) {
  const std::string first = "3F0126C0" + std::string(24, '0');
  PaletteFile palette = ReadPaletteText(first + "0c" + std::string(30, 'F'));
  EXPECT_EQ(palette.colour_count, 32u);
  EXPECT_EQ(palette.colours[0], (Rgb{255, 255, 255}));
  EXPECT_EQ(palette.colours[1], (Rgb{85, 0, 0}));
  EXPECT_EQ(palette.colours[2], (Rgb{170, 85, 170}));
  EXPECT_EQ(palette.colours[3], (Rgb{0, 0, 0}));
  EXPECT_EQ(palette.colours[16], (Rgb{0, 255, 0}));
  EXPECT_EQ(palette.colours[31], (Rgb{255, 255, 255}));

  palette = ReadPaletteText(first);
  EXPECT_EQ(palette.colour_count, 16u);
  EXPECT_EQ(palette.colours[1], (Rgb{85, 0, 0}));
  const Palettes ramps = GreyRamps();
  for (std::size_t i = 16; i < 32; ++i) EXPECT_EQ(palette.colours[i], ramps[i]) << "second palette, colour " << i - 16;
}

TEST(ConsolePalette, GreyRampsRunFromBlackToWhiteAndTintTheSecond) {
  const Palettes ramps = GreyRamps();
  for (std::size_t i = 0; i < 16; ++i) {
    const auto grey = static_cast<std::uint8_t>(17 * i);
    EXPECT_EQ(ramps[i], (Rgb{grey, grey, grey})) << i;
    EXPECT_EQ(ramps[16 + i].blue, grey) << i;
    if (i > 0) {
      EXPECT_LT(ramps[16 + i].red, grey) << "tinted, " << i;
    }
  }
}

TEST(ConsolePalette, NamesTheFaultAndItsOffset) {
  struct Case {
    std::string text;
    std::string reason;
    std::size_t offset;
  };
  const std::string colours16(32, '0');
  const auto length = [](std::size_t characters) {
    return "expected 16 or 32 colours of two hex digits (32 or 64 characters), not " + std::to_string(characters) +
           " characters";
  };
  for (const Case& c : {Case{"00112G" + colours16, "'G' is not a hex digit", 5},
                        Case{colours16 + colours16 + "\r\n", "byte $0D is not a hex digit", 64},
                        Case{"00 11", "byte $20 is not a hex digit", 2},
                        Case{"", length(0), 0},
                        Case{colours16 + "0", length(33), 33},
                        Case{colours16 + "00", length(34), 34},
                        Case{std::string(96, 'A'), length(96), 96}}) {
    try {
      ReadPaletteText(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const TextError& error) {
      EXPECT_EQ(error.what(), c.reason);
      EXPECT_EQ(error.offset(), c.offset) << c.reason;
    }
  }
}

}  // namespace
}  // namespace plenthor::core
