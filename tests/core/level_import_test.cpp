// Levels cut into tiles: repeats and mirror images folded with the right flips, palettes found or
// taken from the picture, and each refusal naming its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/console_palette.hpp"
#include "core/export_set_text.hpp"
#include "core/level_import.hpp"
#include "core/palette_finding.hpp"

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
  picture.width = kMapPixelWidth;
  picture.height = rows * kTileSide;
  picture.colours.resize(picture.width * picture.height);
  for (std::size_t y = 0; y < picture.height; ++y) {
    for (std::size_t x = 0; x < picture.width; ++x) {
      const std::size_t cell = y / kTileSide * kMapWidth + x / kTileSide;
      picture.colours[y * picture.width + x] = paint(cell, x % kTileSide, y % kTileSide);
    }
  }
  return picture;
}

// The colour value the level shows at pixel (x, y) through its map entry, tile and palette.
ColourValue Shown(const ImportedLevel& level, std::size_t x, std::size_t y) {
  const std::uint16_t entry = level.entries[y / kTileSide * kMapWidth + x / kTileSide];
  const TilePixels& tile = level.tiles[entry & 0x1FF];
  const std::size_t tx = (entry & 0x200) != 0 ? 7 - x % 8 : x % 8;
  const std::size_t ty = (entry & 0x400) != 0 ? 7 - y % 8 : y % 8;
  return level.palette.at(((entry & 0x800) != 0 ? 16 : 0) + tile[ty * 8 + tx]);
}

// Every pixel of the picture reads back as its colour, or as the background where it is transparent.
void ExpectShows(const ImportedLevel& level, const LevelPicture& picture, ColourValue background) {
  for (std::size_t y = 0; y < picture.height; ++y) {
    for (std::size_t x = 0; x < picture.width; ++x) {
      const std::size_t pixel = y * picture.width + x;
      const bool clear = !picture.transparent.empty() && picture.transparent[pixel];
      const Rgb want = clear ? Colour(background) : picture.colours[pixel];
      ASSERT_EQ(Colour(Shown(level, x, y)), want) << "pixel " << x << ", " << y;
    }
  }
}

ImportSettings WithoutFlips() {
  ImportSettings settings;
  settings.flips = false;
  return settings;
}

ImportSettings WithPalette(std::vector<ColourValue> palette) {
  ImportSettings settings;
  settings.earlier_palette = std::move(palette);
  return settings;
}

// An asymmetric 2-colour pattern: only its own flips reproduce it.
bool Motif(std::size_t x, std::size_t y) { return (x == 0 && y < 3) || (x == 1 && y == 0); }

TEST(TileFolderTest, MirrorImagesReuseTheTileWithTheFlipsThatMakeThem) {
  TilePixels tile{};
  for (std::size_t i = 0; i < kTilePixels; ++i) tile[i] = Motif(i % 8, i / 8) ? 5 : 1;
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
  for (std::size_t i = 0; i < kTilePixels; ++i) symmetric[i] = (i % 8 == 3 || i % 8 == 4) ? 2 : 0;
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
    const bool right = cell % kMapWidth >= 16;
    const int shade = static_cast<int>((cell + x + y) % 12);
    return Colour(right ? (shade < 4 ? shade : 16 + shade) : shade);
  });
  const ImportedLevel level = ImportLevel(picture, {});
  EXPECT_EQ(level.palettes, 2u);
  EXPECT_EQ(level.colours, 20u);
  ASSERT_EQ(level.palette.size(), 32u);
  for (std::size_t cell = 0; cell < level.entries.size(); ++cell) {
    EXPECT_EQ((level.entries[cell] & 0x800) != 0, cell % kMapWidth >= 16) << CellName(cell);
  }
  ExpectShows(level, picture, 0);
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

TEST(PaletteFindingTest, ASplitIsFoundExactlyWhenOneExists) {
  // Small random levels of 17 to 32 colours, judged against trying every assignment of their tiles.
  std::mt19937 random(27);
  std::size_t with_split = 0;
  for (int trial = 0; trial < 600; ++trial) {
    const int colours = 17 + static_cast<int>(random() % 16);
    const std::size_t tiles = 2 + random() % 10;
    const bool shared = random() % 2 == 0;
    const int room = shared ? 15 : 16;
    std::vector<ColourSet> cells;
    ColourSet all = 0;
    for (std::size_t tile = 0; tile < tiles; ++tile) {
      ColourSet set = 0;
      const int size = std::min(room, 1 + static_cast<int>(random() % 10));
      while (std::popcount(set) < size) set |= ColourSet{1} << (random() % static_cast<unsigned>(colours));
      cells.push_back(set);
      all |= set;
    }
    std::vector<std::uint8_t> first_use;
    for (std::uint8_t colour = 0; colour < 64; ++colour) {
      if ((all >> colour & 1) != 0) first_use.push_back(colour);
    }
    bool exists = false;
    for (std::uint32_t assignment = 0; assignment < (1u << tiles) && !exists; ++assignment) {
      ColourSet palettes[2] = {0, 0};
      for (std::size_t tile = 0; tile < tiles; ++tile) palettes[assignment >> tile & 1] |= cells[tile];
      exists = std::popcount(palettes[0]) <= room && std::popcount(palettes[1]) <= room;
    }
    const PaletteSearch search = FindPalettes({cells, first_use, shared ? std::optional<std::uint8_t>(63) : std::nullopt});
    ASSERT_EQ(search.found.has_value(), exists) << "trial " << trial;
    if (!exists) continue;
    ++with_split;
    for (std::size_t tile = 0; tile < tiles; ++tile) {
      const std::vector<std::uint8_t>& palette = search.found->colours[search.found->cell_palette[tile]];
      ASSERT_LE(palette.size(), 16u) << "trial " << trial;
      ColourSet held = 0;
      for (const std::uint8_t colour : palette) held |= ColourSet{1} << colour;
      ASSERT_EQ(cells[tile] & ~held, 0u) << "trial " << trial << " tile " << tile;
    }
  }
  EXPECT_GT(with_split, 200u);
  EXPECT_LT(with_split, 580u);
}

// A black picture of any size.
LevelPicture Blank(std::size_t width, std::size_t height) {
  LevelPicture picture;
  picture.width = width;
  picture.height = height;
  picture.colours.resize(width * height);
  return picture;
}

TEST(LevelImportTest, TransparentPixelsAndEmptyCellsShowTheBackgroundAtEntryZeroOfTheirPalette) {
  // Left half: colours 0-11 (black among them); right half: 0-3 and 20-27. Every fifth pixel is
  // transparent, over a colour the console cannot show; cell 20 is transparent whole and cell 21
  // is empty, both on the right, where the tiles draw from the second palette.
  LevelPicture picture = Paint(4, [](std::size_t cell, std::size_t x, std::size_t y) {
    const bool right = cell % kMapWidth >= 16;
    const int shade = static_cast<int>((cell + x + y) % 12);
    return Colour(right ? (shade < 4 ? shade : 16 + shade) : shade);
  });
  picture.transparent.assign(picture.width * picture.height, false);
  for (std::size_t pixel = 0; pixel < picture.transparent.size(); ++pixel) {
    const std::size_t cell = pixel / 256 / 8 * kMapWidth + pixel % 256 / 8;
    if (pixel % 5 == 0 || cell == 20) {
      picture.transparent[pixel] = true;
      picture.colours[pixel] = {1, 2, 3};
    }
  }
  picture.blank_cells.assign(4 * kMapWidth, false);
  picture.blank_cells[21] = true;
  picture.alpha.assign(picture.width * picture.height, 255);
  picture.alpha[3 * 256 + 21 * 8 + 2] = 128;  // in the empty cell: nothing draws it, so nothing checks it
  for (const std::uint8_t background : {std::uint8_t{0}, std::uint8_t{0x30}}) {
    SCOPED_TRACE(int{background});
    ImportSettings settings;
    settings.background = background;
    const ImportedLevel level = ImportLevel(picture, settings);
    ASSERT_EQ(level.palette.size(), 32u);
    EXPECT_EQ(level.palette[0], background);
    EXPECT_EQ(level.palette[16], background);
    EXPECT_EQ(level.colours, background == 0 ? 20u : 21u);
    LevelPicture shown = picture;
    for (std::size_t y = 0; y < 8; ++y) {
      for (std::size_t x = 0; x < 8; ++x) shown.transparent[y * 256 + 21 * 8 + x] = true;
    }
    ExpectShows(level, shown, background);
    for (const std::size_t cell : {20u, 21u}) {
      EXPECT_EQ(level.entries[cell] & 0x800, 0) << CellName(cell);
      EXPECT_EQ(level.tiles[level.entries[cell] & 0x1FF], TilePixels{}) << CellName(cell);
    }
    EXPECT_NE(level.entries[22] & 0x800, 0);
  }
}

TEST(LevelImportTest, ShortOrNarrowPicturesArePaddedWithBackgroundTiles) {
  const struct {
    std::size_t width, height, added_columns, added_rows;
  } cases[] = {{256, 112, 0, 2}, {256, 16, 0, 2}, {160, 144, 12, 2}, {8, 8, 31, 3}, {256, 32, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    LevelPicture picture = Blank(c.width, c.height);
    for (std::size_t pixel = 0; pixel < picture.colours.size(); ++pixel) {
      picture.colours[pixel] = Colour(static_cast<int>(1 + (pixel % c.width / 8 + pixel / c.width / 8 + pixel) % 3));
    }
    ImportSettings settings;
    settings.background = 0x2A;
    const ImportedLevel level = ImportLevel(picture, settings);
    EXPECT_EQ(level.added_columns, c.added_columns);
    EXPECT_EQ(level.added_rows, c.added_rows);
    const std::size_t rows = c.height / 8 + c.added_rows;
    ASSERT_EQ(level.entries.size(), rows * kMapWidth);
    ExpectShows(level, picture, settings.background);
    const bool padded = c.added_rows + c.added_columns != 0;
    EXPECT_EQ(level.palette[0] == settings.background, padded);
    for (std::size_t cell = 0; cell < level.entries.size(); ++cell) {
      if (cell % kMapWidth * 8 < c.width && cell / kMapWidth * 8 < c.height) continue;
      ASSERT_EQ(level.entries[cell] & 0x800, 0) << CellName(cell);
      ASSERT_EQ(level.tiles[level.entries[cell] & 0x1FF], TilePixels{}) << CellName(cell);
    }
  }
  // The empty cells of a narrow picture are counted in its own rows of cells.
  LevelPicture narrow = Blank(160, 32);
  for (Rgb& colour : narrow.colours) colour = Colour(5);
  narrow.blank_cells.assign(20 * 4, false);
  narrow.blank_cells[21] = true;  // column 1 of row 1
  const ImportedLevel level = ImportLevel(narrow, {});
  for (const std::size_t cell : {33u, 1u, 19u}) {
    EXPECT_EQ(level.tiles[level.entries[cell] & 0x1FF] == TilePixels{}, cell == 33u) << CellName(cell);
  }
}

TEST(LevelImportTest, IndexedPicturesAreCheckedOnlyInTheEntriesTheirPixelsUse) {
  // An editor's 256 entries: 0-5 console colours, the rest colours the console cannot show.
  LevelPicture picture = Blank(256, 32);
  picture.indexed = true;
  for (int entry = 0; entry < 256; ++entry) {
    picture.index_colours.push_back(entry < 6 ? Colour(entry * 9) : Rgb{1, 2, static_cast<std::uint8_t>(entry)});
  }
  picture.indices.resize(picture.width * picture.height);
  for (std::size_t pixel = 0; pixel < picture.indices.size(); ++pixel) {
    picture.indices[pixel] = static_cast<std::uint8_t>(pixel % 6);
    picture.colours[pixel] = picture.index_colours[pixel % 6];
  }
  const ImportedLevel level = ImportLevel(picture, {});
  ASSERT_EQ(level.palette.size(), 16u);  // no tile draws from the second palette
  for (std::size_t entry = 0; entry < 16; ++entry) EXPECT_EQ(level.palette[entry], entry < 6 ? entry * 9 : 0) << entry;
  ExpectShows(level, picture, 0);

  // Transparent pixels take entry 0 of their tile's palette, whatever entry they carry.
  picture.transparent.assign(picture.indices.size(), false);
  for (std::size_t pixel = 0; pixel < picture.indices.size(); ++pixel) {
    if (picture.indices[pixel] == 0 || pixel % 7 == 0) {
      picture.transparent[pixel] = true;
      picture.indices[pixel] = static_cast<std::uint8_t>(pixel % 256);
    }
  }
  // Cell 1 draws from the second palette: entries 17-21, colours 51-55.
  for (int entry = 16; entry < 22; ++entry) picture.index_colours[static_cast<std::size_t>(entry)] = Colour(34 + entry);
  for (std::size_t y = 0; y < 8; ++y) {
    for (std::size_t x = 8; x < 16; ++x) {
      std::uint8_t& index = picture.indices[y * 256 + x];
      if (!picture.transparent[y * 256 + x]) index = static_cast<std::uint8_t>(index + 16);
    }
  }
  ImportSettings settings;
  settings.background = 0x3F;
  const ImportedLevel clear = ImportLevel(picture, settings);
  ASSERT_EQ(clear.palette.size(), 32u);
  EXPECT_EQ(clear.palette[0], 0x3F);
  EXPECT_EQ(clear.palette[16], 0x3F);
  EXPECT_EQ(clear.palette[17], 51);
  EXPECT_NE(clear.entries[1] & 0x800, 0);
  for (std::size_t pixel = 0; pixel < picture.indices.size(); ++pixel) {
    if (!picture.transparent[pixel]) picture.colours[pixel] = picture.index_colours[picture.indices[pixel]];
  }
  ExpectShows(clear, picture, 0x3F);
}

// Cells whose pixels cycle through the colour values of each cell's set.
LevelPicture CellsOfSets(const std::vector<std::vector<int>>& sets, std::size_t rows) {
  return Paint(rows, [&](std::size_t cell, std::size_t x, std::size_t y) {
    const std::vector<int>& set = sets[cell % sets.size()];
    return Colour(set[(y * 8 + x) % set.size()]);
  });
}

std::vector<int> Range(int from, int to) {
  std::vector<int> values;
  for (int value = from; value < to; ++value) values.push_back(value);
  return values;
}

// The colour values of each palette of the level, as sets of bits.
std::array<std::uint64_t, 2> PaletteSets(const ImportedLevel& level) {
  std::array<std::uint64_t, 2> sets{};
  for (std::size_t entry = 0; entry < level.palette.size(); ++entry) {
    sets[entry / 16] |= std::uint64_t{1} << level.palette[entry];
  }
  return sets;
}

TEST(LevelImportTest, ASplitOfTheColoursIsFoundWheneverOneExists) {
  // Colours 0-15 and 16-31 can share the palettes in one way only: cells 4 and 5 tie the halves
  // of each. Placing the large sets first, each where it adds fewest colours, puts 16-23 beside
  // 0-7 and then finds no room for cell 4.
  const LevelPicture tied = CellsOfSets(
      {Range(0, 8), Range(16, 24), Range(8, 16), Range(24, 32), {0, 8}, {16, 24}, {3}}, 4);
  const ImportedLevel level = ImportLevel(tied, {});
  EXPECT_EQ(level.palettes, 2u);
  EXPECT_EQ(level.colours, 32u);
  const std::array<std::uint64_t, 2> palettes = PaletteSets(level);
  EXPECT_EQ(std::min(palettes[0], palettes[1]), 0xFFFFull);
  EXPECT_EQ(std::max(palettes[0], palettes[1]), 0xFFFF0000ull);
  ExpectShows(level, tied, 0);

  // 512 colour sets of 3 to 8 colours drawn from either half at random, in one split only; then
  // one more cell that ties the halves together leaves no split at all, which the search must
  // prove by trying every one.
  std::mt19937 random(28);
  std::vector<std::vector<int>> sets;
  for (int cell = 0; cell < 512; ++cell) {
    const int half = static_cast<int>(random() % 2) * 16;
    std::vector<int> colours = Range(half, half + 16);
    std::shuffle(colours.begin(), colours.end(), random);
    colours.resize(3 + random() % 6);
    sets.push_back(colours);
  }
  const LevelPicture many = CellsOfSets(sets, 16);
  const ImportedLevel found = ImportLevel(many, {});
  const std::array<std::uint64_t, 2> halves = PaletteSets(found);
  EXPECT_EQ(std::min(halves[0], halves[1]), 0xFFFFull);
  ExpectShows(found, many, 0);

  sets[300] = {5, 21};
  try {
    ImportLevel(CellsOfSets(sets, 16), {});
    ADD_FAILURE() << "no error";
  } catch (const LevelError& error) {
    const std::string text = error.what();
    EXPECT_EQ(text.rfind("cell (", 0), 0u) << text;
    EXPECT_NE(text.find("): its colours fit neither palette: no split of the level's 32 colours into two palettes of 16 "
                        "gives every tile a palette that holds all its colours"),
              std::string::npos)
        << text;
  }
}

// An indexed picture of 4 cell rows drawn in entry 1 of `entries` console colours.
LevelPicture Indexed(std::size_t entries) {
  LevelPicture picture = Blank(256, 32);
  picture.indexed = true;
  for (std::size_t entry = 0; entry < entries; ++entry) picture.index_colours.push_back(Colour(static_cast<int>(entry)));
  picture.indices.assign(picture.colours.size(), 1);
  return picture;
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
      {"wider than a level", [] { return Blank(264, 32); }, {},
       "the picture is 264 x 32 pixels; a level is 256 pixels wide at most"},
      {"part of a tile across", [] { return Blank(250, 32); }, {},
       "the picture is 250 x 32 pixels; a level is made of whole 8 x 8 tiles"},
      {"part of a tile down", [] { return Blank(256, 36); }, {},
       "the picture is 256 x 36 pixels; a level is made of whole 8 x 8 tiles"},
      {"empty", [] { return Blank(0, 0); }, {}, "the picture is 0 x 0 pixels; a level is made of whole 8 x 8 tiles"},
      {"off-level colour",
       [] {
         LevelPicture p = Paint(4, [](std::size_t, std::size_t, std::size_t) { return Colour(0); });
         p.colours[17 * 256 + 40] = {100, 0, 255};
         return p;
       },
       {}, "pixel (40, 17): colour #6400FF is no colour the console shows (each channel 0, 85, 170 or 255); "
       "--system gg takes it as a Game Gear colour"},
      {"within tolerance passes, 9 off fails",
       [] {
         LevelPicture p = Paint(4, [](std::size_t, std::size_t, std::size_t) { return Colour(0); });
         p.colours[0] = {8, 93, 247};
         p.colours[1] = {0, 0, 9};
         return p;
       },
       {}, "pixel (1, 0): colour #000009 is no colour the console shows (each channel 0, 85, 170 or 255); "
       "--system gg takes it as a Game Gear colour"},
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
       {}, "cell (2, 0): its colours fit neither palette: no split of the level's 32 colours into two palettes of 16 "
           "gives every tile a palette that holds all its colours"},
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
      {"partly transparent",
       [] {
         LevelPicture p = Paint(4, [](std::size_t, std::size_t, std::size_t) { return Colour(0); });
         p.alpha.assign(p.colours.size(), 255);
         p.alpha[7] = 0;
         p.transparent.assign(p.colours.size(), false);
         p.transparent[7] = true;
         p.alpha[2 * 256 + 3] = 128;
         p.alpha[2 * 256 + 4] = 1;
         return p;
       },
       {}, "pixel (3, 2) is partly transparent (alpha 128); a tile's pixel is opaque or fully transparent"},
      {"indexed entry past the picture's palette",
       [] {
         LevelPicture p = Indexed(4);
         p.indices[3 * 256 + 3] = 9;
         return p;
       },
       {}, "pixel (3, 3): palette entry 9 is past the picture's 4 entries"},
      {"indexed entry of no console colour",
       [] {
         LevelPicture p = Indexed(4);
         p.index_colours[2] = {100, 2, 3};
         p.indices[256 + 6] = 2;
         return p;
       },
       {}, "pixel (6, 1): palette entry 2: colour #640203 is no colour the console shows (each channel 0, 85, 170 or "
       "255); --system gg takes it as a Game Gear colour"},
      {"indexed entry 0 drawn beside transparent pixels",
       [] {
         LevelPicture p = Indexed(4);
         p.index_colours[0] = Colour(3);
         p.indices[41] = 0;
         p.transparent.assign(p.indices.size(), false);
         p.transparent[40] = true;
         return p;
       },
       {}, "palette entry 0: colour #FF0000 is drawn by pixels, but that entry shows the background #000000 of the "
           "level's transparent pixels, empty cells and padding"},
      {"indexed colours differ from the earlier palette",
       [] {
         LevelPicture p = Indexed(4);
         p.index_colours[2] = Colour(0x20);
         p.indices[100] = 2;
         return p;
       },
       WithPalette({0, 1, 0x10, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}),
       "palette entry 2: colour #0000AA differs from the earlier palette's #000055"},
      {"indexed entry past the earlier palette",
       [] {
         LevelPicture p = Indexed(20);
         p.indices.assign(p.indices.size(), 17);
         return p;
       },
       WithPalette(std::vector<ColourValue>(16, 0)), "palette entry 17 is past the earlier palette's 16 colours"},
      {"earlier palette without the background",
       [] {
         LevelPicture p = Paint(4, [](std::size_t, std::size_t, std::size_t) { return Colour(5); });
         p.transparent.assign(p.colours.size(), false);
         p.transparent[300] = true;
         return p;
       },
       WithPalette({0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
       "the earlier palette's entry 16 is colour #555500, not the background #000000 that transparent pixels, empty "
       "cells and padding show"},
      {"a tile of 17 colours",
       [] {
         return Paint(4, [](std::size_t cell, std::size_t x, std::size_t y) {
           return Colour(cell == 1 ? static_cast<int>((x + 8 * y) % 17) : 0);
         });
       },
       {}, "cell (1, 0) uses 17 colours; a palette holds 16"},
      {"a tile of 16 colours and transparent pixels",
       [] {
         LevelPicture p = Paint(4, [](std::size_t cell, std::size_t x, std::size_t y) {
           return Colour(cell == 1 ? static_cast<int>(1 + (x + 8 * y) % 16) : 1);
         });
         p.transparent.assign(p.colours.size(), false);
         p.transparent[0] = true;
         return p;
       },
       {}, "cell (1, 0) uses 16 colours besides the background; a palette holds 15 besides it"},
      {"31 colours and transparent pixels",
       [] {
         LevelPicture p =
             Paint(4, [](std::size_t cell, std::size_t, std::size_t) { return Colour(static_cast<int>(1 + cell % 31)); });
         p.transparent.assign(p.colours.size(), false);
         p.transparent[0] = true;
         return p;
       },
       {}, "the level uses 31 colours besides the background; two palettes of 16, each starting with the background, "
           "hold 30 at most"},
      {"colour outside the earlier palette", plain(4), WithPalette(std::vector<ColourValue>(16, 5)),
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
  for (std::size_t i = 0; i < kTilePixels; ++i) tile[i] = static_cast<std::uint8_t>(i % 16);
  const std::vector<TilePixels> tiles = {tile};
  EXPECT_EQ(TileText(tiles), "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF");
  const std::vector<std::uint16_t> entries = {0x0000, 0x0A1F, 0xFFFF};
  EXPECT_EQ(MapText(entries), "00000A1FFFFF");
  const std::vector<ColourValue> colours = {0x00, 0x3F, 0x15};
  EXPECT_EQ(PaletteText(colours, kMasterSystem), "003F15");
}

}  // namespace
}  // namespace plenthor::core
