// Tiled's tiles drawn into a level: cells of any multiple of 8 pixels, flipped and turned as Tiled's
// keys do, found in their tileset images by margin and spacing, and the pixels a level cannot hold.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/app/tiled_reading.hpp"
#include "tests/support/tiled_map_fixture.hpp"

namespace plenthor::app {
namespace {

using testing::AsTmj;
using testing::AsTmx;
using testing::Bytes;
using testing::Files;
using testing::kAcross;
using testing::kDown;
using testing::kTurned;
using testing::LayerSpec;
using testing::MapSpec;
using testing::TilesetSpec;

// The colour expected wherever a picture shows pixel (x, y) of a PlacesPng image. A test compares
// against it to tell which source pixel was drawn, and gives each image its own `tag` when more
// than one could be read.
core::Rgb PlaceColour(std::size_t x, std::size_t y, std::uint8_t tag = 0) {
  const auto rgb = testing::Place(x, y, tag);
  return {rgb[0], rgb[1], rgb[2]};
}

// A map with one tile layer, "ground", over one tileset. `gids` runs row by row from the top left
// and must hold width * height entries.
MapSpec OneLayer(int width, int height, int cell_width, int cell_height, const TilesetSpec& tileset,
                 std::vector<std::uint32_t> gids) {
  return {width, height, cell_width, cell_height, {tileset}, {testing::TileLayer("ground", std::move(gids))}};
}

// A tileset held in the map itself, with no file of its own and no colour key. Its GIDs start at
// 1, so the tile at index i of the image is GID i + 1.
TilesetSpec Embedded(const std::string& image, int tile_width, int tile_height, int margin = 0, int spacing = 0) {
  return {1, "", image, tile_width, tile_height, margin, spacing, ""};
}

// The expected picture is worked out backwards: for each pixel, find its cell, undo the cell's
// flips, then find the tile in the image. Turns are left out because three of the four cell sizes
// are not square, and a cell that is not square cannot be turned.
TEST(TiledTilesTest, CellsOfAnyMultipleOf8AreDrawnWholeWithTheirFlips) {
  const struct {
    int width;
    int height;
    int cell_width;
    int cell_height;
  } cases[] = {{16, 2, 16, 16}, {5, 3, 16, 8}, {3, 2, 8, 24}, {2, 1, 128, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cell_width) + " x " + std::to_string(c.cell_height));
    // The image below is 128 x 48, so 16 x 16 cells give 8 columns by 3 rows, 24 tiles, and 128 x
    // 8 cells give a single column of 6.
    const std::size_t columns = 128 / static_cast<std::size_t>(c.cell_width);
    const std::size_t tiles = columns * (48 / static_cast<std::size_t>(c.cell_height));
    std::vector<std::uint32_t> gids;
    for (std::uint32_t cell = 0; cell < static_cast<std::uint32_t>(c.width * c.height); ++cell) {
      // Steps of 5 share no factor with the tile counts here (24, 48, 32 and 6), so every tile is
      // used before one repeats. The flips follow cycles of 3 and 4, so they mix. With 24 tiles,
      // cell 7 takes 35 % 24 = 11, GID 12, flipped both across and down.
      gids.push_back((1 + cell * 5 % static_cast<std::uint32_t>(tiles)) | (cell % 3 == 1 ? kAcross : 0) |
                     (cell % 4 >= 2 ? kDown : 0));
    }
    const MapSpec map = OneLayer(c.width, c.height, c.cell_width, c.cell_height,
                                 Embedded("tiles.png", c.cell_width, c.cell_height), gids);
    const core::LevelPicture picture =
        testing::ReadFrom("m.tmx", {{"m.tmx", Bytes(AsTmx(map))}, {"tiles.png", testing::PlacesPng(128, 48)}}).picture;
    const std::size_t cell_width = static_cast<std::size_t>(c.cell_width);
    const std::size_t cell_height = static_cast<std::size_t>(c.cell_height);
    ASSERT_EQ(picture.width, static_cast<std::size_t>(c.width) * cell_width);
    ASSERT_EQ(picture.height, static_cast<std::size_t>(c.height) * cell_height);
    // A picture with no transparent pixel is expected to keep this list empty, not filled with
    // false.
    EXPECT_TRUE(picture.transparent.empty());
    for (std::size_t y = 0; y < picture.height; ++y) {
      for (std::size_t x = 0; x < picture.width; ++x) {
        const std::uint32_t gid = gids[y / cell_height * static_cast<std::size_t>(c.width) + x / cell_width];
        // The mask drops the flip flags, which share the number with the GID; taking 1 off then
        // gives the tile's index in the image.
        const std::size_t tile = (gid & 0xFFFF) - 1;
        // A flipped cell reads its tile from the far side: in a 16-pixel cell flipped across,
        // picture x 18 is 2 into its cell and shows tile column 13.
        const std::size_t in_x = (gid & kAcross) != 0 ? cell_width - 1 - x % cell_width : x % cell_width;
        const std::size_t in_y = (gid & kDown) != 0 ? cell_height - 1 - y % cell_height : y % cell_height;
        // Index 11 in 8 columns of 16 x 16 tiles is column 3, row 1, so its pixels start at (48,
        // 16) in the image.
        ASSERT_EQ(testing::At(picture, x, y), PlaceColour(tile % columns * cell_width + in_x, tile / columns * cell_height + in_y))
            << "(" << x << ", " << y << ")";
      }
    }
  }
}

TEST(TiledTilesTest, TurnedCellsAreDrawnAsTiledsRotateKeysTurnThem) {
  // Where pixel (x, y) of a cell of side n comes from in its tile, for each of the eight ways a
  // cell can lie: Tiled's "rotate right" sets the turn and across flags, "rotate left" turn and down.
  using From = std::function<std::pair<std::size_t, std::size_t>(std::size_t x, std::size_t y, std::size_t n)>;
  const struct {
    const char* name;
    std::uint32_t flags;
    // Goes from the drawn pixel back to the tile's pixel, not forwards. For a quarter turn right
    // with n = 8, drawn (7, 0) comes from (0, 0): the tile's top left corner ends at the top
    // right.
    From from;
  } ways[] = {
      {"as drawn", 0, [](std::size_t x, std::size_t y, std::size_t) { return std::pair{x, y}; }},
      {"mirrored across", kAcross, [](std::size_t x, std::size_t y, std::size_t n) { return std::pair{n - 1 - x, y}; }},
      {"mirrored down", kDown, [](std::size_t x, std::size_t y, std::size_t n) { return std::pair{x, n - 1 - y}; }},
      {"half a turn", kAcross | kDown,
       [](std::size_t x, std::size_t y, std::size_t n) { return std::pair{n - 1 - x, n - 1 - y}; }},
      {"a quarter turn right", kTurned | kAcross, [](std::size_t x, std::size_t y, std::size_t n) { return std::pair{y, n - 1 - x}; }},
      {"a quarter turn left", kTurned | kDown, [](std::size_t x, std::size_t y, std::size_t n) { return std::pair{n - 1 - y, x}; }},
      {"mirrored across the falling diagonal", kTurned, [](std::size_t x, std::size_t y, std::size_t) { return std::pair{y, x}; }},
      {"mirrored across the rising diagonal", kTurned | kAcross | kDown,
       [](std::size_t x, std::size_t y, std::size_t n) { return std::pair{n - 1 - y, n - 1 - x}; }},
  };
  // A side of 8 is a single 8 x 8 tile. A side of 16 is cut into four, so a turn has to move the
  // quarters as well as the pixels inside them.
  for (const std::size_t side : {8u, 16u}) {
    std::vector<std::uint32_t> gids;
    for (const auto& way : ways) gids.push_back(2 | way.flags);  // the second tile: the margin of the first shows
    const int n = static_cast<int>(side);
    // One row of eight cells in the order of `ways`, so the way's index is also its cell's column
    // in the picture.
    const MapSpec map = OneLayer(static_cast<int>(gids.size()), 1, n, n, Embedded("tiles.png", n, n), gids);
    for (const auto& [file, text] : {std::pair{"m.tmx", AsTmx(map)}, std::pair{"m.tmj", AsTmj(map)}}) {
      const core::LevelPicture picture =
          testing::ReadFrom(file, {{file, Bytes(text)}, {"tiles.png", testing::PlacesPng(2 * n, n)}}).picture;
      for (std::size_t way = 0; way < std::size(ways); ++way) {
        SCOPED_TRACE(std::string(file) + ", " + std::to_string(side) + " pixels, " + ways[way].name);
        for (std::size_t y = 0; y < side; ++y) {
          for (std::size_t x = 0; x < side; ++x) {
            const auto [from_x, from_y] = ways[way].from(x, y, side);
            // `side` is added on the right because GID 2 starts one tile into the image; on the
            // left, way * side is where the cell starts in the picture.
            ASSERT_EQ(testing::At(picture, way * side + x, y), PlaceColour(side + from_x, from_y)) << "(" << x << ", " << y << ")";
          }
        }
      }
    }
  }
}

// A side holds (32 - margin + spacing) / (8 + spacing) tiles, rounded down, and a tile starts at
// margin + column * (8 + spacing). With margin 3 and spacing 2 that is 31 / 10 = 3 columns; GID 5
// is index 4, column 1 of row 1, so it starts at 3 + 10 = 13 both ways.
TEST(TiledTilesTest, TilesAreFoundPastTheMarginOnceAndTheSpacingBetween) {
  // A 32 x 32 image: Tiled takes the margin off at the left and top only.
  const struct {
    int margin;
    int spacing;
    std::uint32_t tiles;  // in the image
    std::uint32_t gid;
    std::size_t left;  // of that tile
    std::size_t top;
  } cases[] = {
      {8, 0, 9, 5, 16, 16},   // 3 columns, not 2
      {8, 0, 9, 9, 24, 24},   // the last reaches the image's edge
      {0, 4, 9, 4, 0, 12},    // 3 columns: (32 + 4) / 12
      {3, 2, 9, 5, 13, 13},   // both
      {3, 2, 9, 9, 23, 23},
      {1, 7, 4, 4, 16, 16},  // 2 columns: (32 - 1 + 7) / 15
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("margin " + std::to_string(c.margin) + ", spacing " + std::to_string(c.spacing) + ", GID " +
                 std::to_string(c.gid));
    // A one-cell map over the same tileset for whichever GID is asked, so one case can test both a
    // tile that is there and the first that is not.
    const auto files = [&](std::uint32_t gid) {
      const MapSpec map = OneLayer(1, 1, 8, 8, Embedded("tiles.png", 8, 8, c.margin, c.spacing), {gid});
      return Files{{"m.tmx", Bytes(AsTmx(map))}, {"tiles.png", testing::PlacesPng(32, 32)}};
    };
    const core::LevelPicture picture = testing::ReadFrom("m.tmx", files(c.gid)).picture;
    for (std::size_t y = 0; y < 8; ++y) {
      for (std::size_t x = 0; x < 8; ++x) ASSERT_EQ(testing::At(picture, x, y), PlaceColour(c.left + x, c.top + y));
    }
    // The first GID past the end pins the tile count exactly: a reader that counted a column too
    // many would draw something here instead of raising the error.
    EXPECT_EQ(testing::ReadError("m.tmx", files(c.tiles + 1)).text(),
              "layer 'ground': cell (0, 0): GID " + std::to_string(c.tiles + 1) +
                  " is past every tileset (the tileset from GID 1 holds " + std::to_string(c.tiles) + " tiles)");
  }
}

TEST(TiledTilesTest, AnExternalTilesetsImageAndColourKeyAreItsOwn) {
  // The image lies beside the tileset, not beside the map, where another image of that name waits;
  // the tileset's colour key (magenta) lets the layer below show.
  const auto keyed = [](std::size_t x, std::size_t y) -> std::array<std::uint8_t, 4> {
    // Magenta is written with alpha 255, so these pixels can only become see-through by the colour
    // key, not by their alpha.
    if ((x + y) % 3 == 0) return {255, 0, 255, 255};
    const auto rgb = testing::Place(x, y, 7);
    return {rgb[0], rgb[1], rgb[2], 255};
  };
  // The contents of the tileset's own file. The map only points to it, with its image and colour
  // key left blank, so both have to come from that file.
  TilesetSpec external = Embedded("tiles.png", 8, 8);
  external.transparent = "ff00ff";
  // Its 16 x 8 image holds two tiles, GIDs 1 and 2, which is why the external tileset starts at
  // GID 3.
  const TilesetSpec below = {1, "", "below.png", 8, 8, 0, 0, ""};
  MapSpec map{2, 1, 8, 8, {below, {3, "sets/t.tsx", "", 8, 8, 0, 0, ""}}, {testing::TileLayer("ground", {1, 2}), testing::TileLayer("top", {3, 4})}};
  for (const char* tileset : {"sets/t.tsx", "sets/t.tsj"}) {
    SCOPED_TRACE(tileset);
    // With the two map formats below, this covers all four pairings of XML and JSON map and
    // tileset.
    map.tilesets[1].source = tileset;
    for (const auto& [file, text] : {std::pair{"maps/m.tmx", AsTmx(map)}, std::pair{"maps/m.tmj", AsTmj(map)}}) {
      // Each image has its own tag: 1 is the layer below, 7 the right image and 2 the one beside
      // the map that must not be picked. A path put together wrongly either shows tag 2 or finds
      // no file.
      const Files files = {{file, Bytes(text)},
                           {"maps/below.png", testing::PlacesPng(16, 8, 1)},
                           {"maps/sets/t.tsx", Bytes(testing::AsTsx(external))},
                           {"maps/sets/t.tsj", Bytes(testing::AsTsj(external))},
                           {"maps/sets/tiles.png", testing::RgbaPng(16, 8, keyed)},
                           {"maps/tiles.png", testing::PlacesPng(16, 8, 2)}};
      const core::LevelPicture picture = testing::ReadFrom(file, files).picture;
      for (std::size_t y = 0; y < 8; ++y) {
        for (std::size_t x = 0; x < 16; ++x) {
          // At (0, 0) the sum is 0, a keyed pixel, so the lower layer's tag 1 shows; at (1, 0) the
          // upper image's tag 7 does.
          ASSERT_EQ(testing::At(picture, x, y), PlaceColour(x, y, (x + y) % 3 == 0 ? 1 : 7)) << file << " (" << x << ", " << y << ")";
        }
      }
    }
  }
}

TEST(TiledTilesTest, OnlyPixelsThatShowMustBeOpaqueOrFullyTransparent) {
  // GID 1 opaque; GID 2 has one pixel of alpha 128 at (2, 3); GID 3 one of alpha 1 and is never drawn.
  const auto image = testing::RgbaPng(24, 8, [](std::size_t x, std::size_t y) -> std::array<std::uint8_t, 4> {
    // Tiles are 8 wide, so image x 10 is column 2 of GID 2 and x 17 is column 1 of GID 3.
    const std::uint8_t alpha = x == 10 && y == 3 ? 128 : x == 17 && y == 0 ? 1 : 255;
    return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, alpha};
  });
  const auto read = [&](std::vector<std::uint32_t> ground, std::vector<std::uint32_t> top) {
    MapSpec map{2, 1, 8, 8, {Embedded("tiles.png", 8, 8)}, {testing::TileLayer("ground", std::move(ground)), testing::TileLayer("top", std::move(top))}};
    return Files{{"m.tmj", Bytes(AsTmj(map))}, {"tiles.png", image}};
  };
  // Covered by an opaque pixel of a layer above, the partly transparent one never shows.
  EXPECT_NO_THROW(testing::ReadFrom("m.tmj", read({2, 2}, {1, 1})));
  // The flip across moves tile column 2 to 8 - 1 - 2 = 5. The error is therefore expected to name
  // the pixel as it lies in the drawn cell, (5, 3), not as it lies in the tile, (2, 3).
  const runtime::RuntimeError error = testing::ReadError("m.tmj", read({1, 1}, {1, 2 | kAcross}));
  EXPECT_EQ(error.file(), "m.tmj");
  EXPECT_EQ(error.text(), "layer 'top': cell (1, 0): its pixel (5, 3) is partly transparent (alpha 128), which the "
                          "console cannot show: a pixel is opaque or fully transparent");
}

// Each map breaks one rule and the whole message is compared, so rewording an error in the reader
// means changing it here as well. The width cases go just past the limit: 32 cells of 8 or 8 cells
// of 32 make exactly 256 pixels.
TEST(TiledTilesTest, MapsAndTilesetsALevelCannotHoldAreRefused) {
  const TilesetSpec eights = Embedded("tiles.png", 8, 8);
  const struct {
    const char* name;
    MapSpec map;
    std::string error_file;
    std::string error;
  } cases[] = {
      {"cells not whole tiles", OneLayer(2, 1, 12, 8, Embedded("tiles.png", 12, 8), {1, 1}), "m.tmx",
       "the map's cells are 12 x 8 pixels; each side must be a multiple of 8 pixels, to be cut into 8 x 8 tiles"},
      {"33 cells of 8", OneLayer(33, 1, 8, 8, eights, std::vector<std::uint32_t>(33, 1)), "m.tmx",
       "the map is 33 x 1 cells of 8 x 8 pixels, 264 x 8 pixels; a level is at most 256 pixels wide"},
      {"9 cells of 32", OneLayer(9, 1, 32, 32, Embedded("tiles.png", 32, 32), std::vector<std::uint32_t>(9, 1)), "m.tmx",
       "the map is 9 x 1 cells of 32 x 32 pixels, 288 x 32 pixels; a level is at most 256 pixels wide"},
      {"tiles smaller than the cells", OneLayer(2, 1, 16, 16, eights, {1, 1}), "m.tmx",
       "the tileset's tiles are 8 x 8 pixels, the map's cells 16 x 16; they must be the same"},
      {"a turned cell that is not square", OneLayer(2, 1, 16, 8, Embedded("tiles.png", 16, 8), {1, 1 | kTurned}), "m.tmx",
       "layer 'ground': cell (1, 0) is rotated, which a cell of 16 x 8 pixels cannot be: its turned tile would not fit "
       "the cell"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A 64 x 64 image has room for GID 1 at every tile size in the table, so a missing tile cannot
    // be the reason for the error.
    const runtime::RuntimeError error =
        testing::ReadError("m.tmx", {{"m.tmx", Bytes(AsTmx(c.map))}, {"tiles.png", testing::PlacesPng(64, 64)}});
    EXPECT_EQ(error.file(), c.error_file);
    EXPECT_EQ(error.text(), c.error);
  }
}

}  // namespace
}  // namespace plenthor::app
