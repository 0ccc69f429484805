// Levels cut into tiles: repeats and mirror images folded with the right flips, palettes found or
// taken from the picture, and each refusal naming its place.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/export_set_text.hpp"
#include "core/level_import.hpp"

namespace plenthor::core {
namespace {

constexpr Rgb Level(int red, int green, int blue) {
  return {static_cast<std::uint8_t>(red * 85), static_cast<std::uint8_t>(green * 85), static_cast<std::uint8_t>(blue * 85)};
}

// A colour of its own for each number 0-63.
Rgb Colour(int number) { return Level(number & 3, number >> 2 & 3, number >> 4 & 3); }

// A picture `rows` cells high whose pixel (x, y) of cell `cell` is paint(cell, x, y).
LevelPicture Paint(std::size_t rows, const std::function<Rgb(std::size_t cell, std::size_t x, std::size_t y)>& paint) {
  LevelPicture picture;
  picture.width = kLevelWidth;
  picture.height = rows * kCellSide;
  picture.colours.resize(picture.width * picture.height);
  for (std::size_t y = 0; y < picture.height; ++y) {
    for (std::size_t x = 0; x < picture.width; ++x) {
      const std::size_t cell = y / kCellSide * kCellsPerRow + x / kCellSide;
      picture.colours[y * picture.width + x] = paint(cell, x % kCellSide, y % kCellSide);
    }
  }
  return picture;
}

ImportSettings WithoutFlips() {
  ImportSettings settings;
  settings.flips = false;
  return settings;
}

ImportSettings WithPalette(std::vector<std::uint8_t> palette) {
  ImportSettings settings;
  settings.earlier_palette = std::move(palette);
  return settings;
}

// An asymmetric 2-colour pattern: only its own flips reproduce it.
bool Motif(std::size_t x, std::size_t y) { return (x == 0 && y < 3) || (x == 1 && y == 0); }

TEST(TileFolderTest, MirrorImagesReuseTheTileWithTheFlipsThatMakeThem) {
  TilePixels tile{};
  for (std::size_t i = 0; i < kCellPixels; ++i) tile[i] = Motif(i % 8, i / 8) ? 5 : 1;
  const auto turned = [&](bool across, bool down) {
    TilePixels out{};
    for (std::size_t y = 0; y < 8; ++y) {
      for (std::size_t x = 0; x < 8; ++x) out[y * 8 + x] = tile[(down ? 7 - y : y) * 8 + (across ? 7 - x : x)];
    }
    return out;
  };
  struct Case {
    bool across;
    bool down;
  };
  for (const bool flips : {true, false}) {
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
      SCOPED_TRACE(std::to_string(flips) + " " + std::to_string(c.across) + std::to_string(c.down));
      TileFolder folder(flips);
      TilePixels other{};
      other.fill(9);
      folder.Fold(other);  // a tile before it, so the numbers are not all 0
      const FoldedCell first = folder.Fold(tile);
      const FoldedCell again = folder.Fold(turned(c.across, c.down));
      EXPECT_EQ(first.tile, 1u);
      EXPECT_TRUE(first.new_tile);
      if (!flips && (c.across || c.down)) {
        EXPECT_TRUE(again.new_tile);
        EXPECT_EQ(again.tile, 2u);
        continue;
      }
      EXPECT_EQ(again.tile, 1u);
      EXPECT_EQ(again.horizontal_flip, c.across);
      EXPECT_EQ(again.vertical_flip, c.down);
      EXPECT_FALSE(again.new_tile);
    }
  }
}

TEST(TileFolderTest, ASymmetricTileRepeatsWithoutFlips) {
  TilePixels symmetric{};
  for (std::size_t i = 0; i < kCellPixels; ++i) symmetric[i] = (i % 8 == 3 || i % 8 == 4) ? 2 : 0;
  TileFolder folder(true);
  folder.Fold(symmetric);
  const FoldedCell again = folder.Fold(symmetric);
  EXPECT_FALSE(again.new_tile);
  EXPECT_FALSE(again.horizontal_flip);
  EXPECT_FALSE(again.vertical_flip);
}

TEST(LevelImportTest, CountsAndEntriesOfAPictureWithKnownTiles) {
  // Cells cycle through 3 motifs in 4 orientations each, and a plain cell: 4 distinct tiles up to flips.
  const LevelPicture picture = Paint(4, [](std::size_t cell, std::size_t x, std::size_t y) {
    const std::size_t kind = cell % 13;
    if (kind == 12) return Colour(3);
    const std::size_t motif = kind / 4;
    const std::size_t turn = kind % 4;
    const std::size_t from_x = (turn & 1) != 0 ? 7 - x : x;
    const std::size_t from_y = (turn & 2) != 0 ? 7 - y : y;
    const bool ink = Motif(from_x, from_y) || (from_x == 5 && from_y == 4 + motif);
    return ink ? Colour(static_cast<int>(10 + motif)) : Colour(3);
  });
  const ImportedLevel level = ImportLevel(picture, {});
  EXPECT_EQ(level.tiles.size(), 4u);
  EXPECT_EQ(level.entries.size(), 128u);
  EXPECT_EQ(level.repeats, 124u);
  EXPECT_EQ(level.colours, 4u);
  EXPECT_EQ(level.palettes, 1u);
  ASSERT_EQ(level.palette.size(), 16u);
  EXPECT_EQ(level.palette[0], 10);  // colours in the order the cells first use them
  EXPECT_EQ(level.palette[1], 3);
  EXPECT_EQ(level.palette[2], 11);
  // Cells 0-3: tile 0 plain, across, down, both.
  EXPECT_EQ(level.entries[0], 0x0000);
  EXPECT_EQ(level.entries[1], 0x0200);
  EXPECT_EQ(level.entries[2], 0x0400);
  EXPECT_EQ(level.entries[3], 0x0600);
  EXPECT_EQ(level.entries[12], 0x0003);  // the plain cell comes fourth
  std::size_t flipped = 0;
  for (const std::uint16_t entry : level.entries) flipped += (entry & 0x600) != 0 ? 1 : 0;
  EXPECT_EQ(level.flipped_repeats, flipped);

  const ImportedLevel exact = ImportLevel(picture, WithoutFlips());
  EXPECT_EQ(exact.tiles.size(), 13u);
  EXPECT_EQ(exact.flipped_repeats, 0u);
}

TEST(LevelImportTest, MoreThan16ColoursAreSharedOutSoEachTileUsesOnePalette) {
  // Left half of the map: colours 0-11; right half: colours 0-3 and 20-31 (28 in all).
  const LevelPicture picture = Paint(4, [](std::size_t cell, std::size_t x, std::size_t y) {
    const bool right = cell % kCellsPerRow >= 16;
    const int shade = static_cast<int>((cell + x + y) % 12);
    return Colour(right ? (shade < 4 ? shade : 16 + shade) : shade);
  });
  const ImportedLevel level = ImportLevel(picture, {});
  EXPECT_EQ(level.palettes, 2u);
  EXPECT_EQ(level.colours, 20u);
  ASSERT_EQ(level.palette.size(), 32u);
  for (std::size_t cell = 0; cell < level.entries.size(); ++cell) {
    EXPECT_EQ((level.entries[cell] & 0x800) != 0, cell % kCellsPerRow >= 16) << CellName(cell);
  }
  // Every pixel reads back as its colour through its tile and palette.
  for (std::size_t cell = 0; cell < level.entries.size(); ++cell) {
    const std::uint16_t entry = level.entries[cell];
    const TilePixels& tile = level.tiles[entry & 0x1FF];
    const std::size_t palette = (entry & 0x800) != 0 ? 16 : 0;
    for (std::size_t y = 0; y < 8; ++y) {
      for (std::size_t x = 0; x < 8; ++x) {
        const std::size_t tx = (entry & 0x200) != 0 ? 7 - x : x;
        const std::size_t ty = (entry & 0x400) != 0 ? 7 - y : y;
        const std::uint8_t value = level.palette[palette + tile[ty * 8 + tx]];
        const Rgb want = picture.colours[(cell / 32 * 8 + y) * 256 + cell % 32 * 8 + x];
        ASSERT_EQ(Colour(value), want) << CellName(cell) << " x " << x << " y " << y;
      }
    }
  }
}

TEST(LevelImportTest, IndexedPicturesKeepTheirEntries) {
  LevelPicture picture = Paint(4, [](std::size_t, std::size_t, std::size_t) { return Rgb{}; });
  picture.indexed = true;
  for (int entry = 0; entry < 20; ++entry) picture.index_colours.push_back(Colour(entry % 16));  // 16-19 repeat 0-3
  picture.indices.assign(picture.width * picture.height, 0);
  // Cell 1 draws with entries 16 and 18, which look like 0 and 2 but belong to the second palette.
  for (std::size_t y = 0; y < 8; ++y) {
    for (std::size_t x = 0; x < 8; ++x) picture.indices[y * 256 + 8 + x] = x == 3 ? 18 : 16;
  }
  const ImportedLevel level = ImportLevel(picture, {});
  ASSERT_EQ(level.palette.size(), 32u);
  EXPECT_EQ(level.palette[18], 2);
  EXPECT_EQ(level.palette[19], 3);
  EXPECT_EQ(level.palette[20], 0);  // past the picture's entries
  EXPECT_EQ(level.entries[0], 0x0000);
  EXPECT_EQ(level.entries[1], 0x0801);
  EXPECT_EQ(level.tiles[1][3], 2);
}

TEST(LevelImportTest, EarlierTilesKeepTheirNumbersAndOnlyNewOnesAreAdded) {
  const LevelPicture picture = Paint(4, [](std::size_t cell, std::size_t x, std::size_t) {
    return Colour(cell % 2 == 0 ? 0 : static_cast<int>(x % 2));
  });
  const ImportedLevel first = ImportLevel(picture, {});
  ASSERT_EQ(first.tiles.size(), 2u);
  ImportSettings settings;
  TilePixels other{};
  other.fill(7);
  settings.earlier_tiles = {other, first.tiles[1], first.tiles[0]};
  settings.earlier_palette = first.palette;
  const ImportedLevel again = ImportLevel(picture, settings);
  EXPECT_EQ(again.tiles.size(), 3u);
  EXPECT_EQ(again.added_tiles, 0u);
  EXPECT_EQ(again.entries[0], 2);
  EXPECT_EQ(again.entries[1], 1);
  EXPECT_EQ(again.palette, first.palette);

  settings.no_new_tiles = true;
  settings.earlier_tiles = {first.tiles[0]};
  EXPECT_THROW(
      {
        try {
          ImportLevel(picture, settings);
        } catch (const LevelError& error) {
          EXPECT_STREQ(error.what(), "cell (1, 0) needs a tile that the earlier tiles do not hold");
          throw;
        }
      },
      LevelError);
}

struct Refusal {
  const char* name;
  std::function<LevelPicture()> picture;
  ImportSettings settings;
  std::string text;
};

TEST(LevelImportTest, RefusalsNameThePlace) {
  const auto plain = [](std::size_t rows) {
    return [rows] { return Paint(rows, [](std::size_t, std::size_t, std::size_t) { return Colour(0); }); };
  };
  const std::vector<Refusal> cases = {
      {"narrow", [] { LevelPicture p; p.width = 248; p.height = 32; p.colours.resize(248 * 32); return p; }, {},
       "the picture is 248 x 32 pixels; a level is 256 pixels wide and a multiple of 32 pixels high"},
      {"not whole groups", plain(5), {},
       "the picture is 256 x 40 pixels; a level is 256 pixels wide and a multiple of 32 pixels high"},
      {"off-level colour",
       [] {
         LevelPicture p = Paint(4, [](std::size_t, std::size_t, std::size_t) { return Colour(0); });
         p.colours[17 * 256 + 40] = {100, 0, 255};
         return p;
       },
       {}, "pixel (40, 17): colour #6400FF is no colour the console shows (each channel 0, 85, 170 or 255)"},
      {"within tolerance passes, 9 off fails",
       [] {
         LevelPicture p = Paint(4, [](std::size_t, std::size_t, std::size_t) { return Colour(0); });
         p.colours[0] = {8, 93, 247};
         p.colours[1] = {0, 0, 9};
         return p;
       },
       {}, "pixel (1, 0): colour #000009 is no colour the console shows (each channel 0, 85, 170 or 255)"},
      {"more than 32 colours",
       [] { return Paint(4, [](std::size_t cell, std::size_t, std::size_t) { return Colour(static_cast<int>(cell % 40)); }); },
       {}, "the level uses 40 colours; two palettes of 16 hold 32 at most"},
      {"a tile that fits neither palette",
       [] {
         return Paint(4, [](std::size_t cell, std::size_t x, std::size_t y) {
           // Cells 0 and 1 hold 16 colours each, disjoint; cell 2 mixes both.
           const int pick = static_cast<int>((x + 8 * y) % 16);
           return Colour(cell == 0 ? pick : cell == 1 ? 16 + pick : cell == 2 ? (x < 4 ? 1 : 17) : 0);
         });
       },
       {}, "cell (2, 0): its colours fit neither palette (the level uses 32 colours in two palettes of 16)"},
      {"more than 512 tiles",
       [] {
         return Paint(20, [](std::size_t cell, std::size_t x, std::size_t y) {
           const std::size_t bit = y * 8 + x;
           return Colour(bit < 10 && (cell >> bit & 1) != 0 ? 1 : 0);
         });
       },
       WithoutFlips(), "the level needs 640 distinct tiles; map entries address 512 at most"},
      {"indexed tile mixing palettes",
       [] {
         LevelPicture p = Paint(4, [](std::size_t, std::size_t, std::size_t) { return Rgb{}; });
         p.indexed = true;
         p.index_colours.assign(32, Colour(0));
         p.indices.assign(p.width * p.height, 0);
         p.indices[3 * 256 + 9] = 17;
         return p;
       },
       {}, "cell (1, 0) uses colours of both palettes (pixel (9, 3) is entry 17)"},
      {"indexed entry past 32",
       [] {
         LevelPicture p = Paint(4, [](std::size_t, std::size_t, std::size_t) { return Rgb{}; });
         p.indexed = true;
         p.index_colours.assign(64, Colour(0));
         p.indices.assign(p.width * p.height, 0);
         p.indices[5] = 40;
         return p;
       },
       {}, "pixel (5, 0): palette entry 40; a level has 32 at most (two palettes of 16)"},
      {"colour outside the earlier palette", plain(4), WithPalette(std::vector<std::uint8_t>(16, 5)),
       "pixel (0, 0): colour #000000 is in neither of the earlier palettes"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ImportLevel(c.picture(), c.settings);
      ADD_FAILURE() << "no error";
    } catch (const LevelError& error) {
      EXPECT_EQ(error.what(), c.text);
    }
  }
}

TEST(ExportSetTextTest, HexFormsAsEncodeReadsThem) {
  TilePixels tile{};
  for (std::size_t i = 0; i < kCellPixels; ++i) tile[i] = static_cast<std::uint8_t>(i % 16);
  const std::vector<TilePixels> tiles = {tile};
  EXPECT_EQ(TileText(tiles), "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF");
  EXPECT_EQ(ReadTileText(TileText(tiles)), tiles);
  const std::vector<std::uint16_t> entries = {0x0000, 0x0A1F, 0xFFFF};
  EXPECT_EQ(MapText(entries), "00000A1FFFFF");
  const std::vector<std::uint8_t> colours = {0x00, 0x3F, 0x15};
  EXPECT_EQ(PaletteText(colours), "003F15");
}

}  // namespace
}  // namespace plenthor::core
