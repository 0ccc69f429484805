// Import checked against Tiled itself: maps written here are converted by tiled and drawn by
// tmxrasterizer, and import -> encode -> preview must give Tiled's picture pixel for pixel (where
// Tiled leaves a pixel transparent, the level shows its background, black).
#include <gtest/gtest.h>

#include <array>

#include "tests/support/cli_fixture.hpp"
#include "tests/support/packed_fixture.hpp"
#include "tests/support/png_fixture.hpp"
#include "tests/support/png_reader.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/tiled_map_fixture.hpp"

namespace plenthor::testing {
namespace {

// Builds small tile pictures and maps, writes them to a temporary folder, and compares the CLI's
// rendering of each map with Tiled's. The first test covers flipped tiles in CSV, zlib and JSON
// maps; the second covers stacked layers, transparency and turned cells. Order matters within each
// pass: tmxrasterizer draws the reference, import turns the map into a set, encode works on that
// set, and preview draws it back. The final check compares the two pictures whole.
constexpr std::uint32_t kAcross = 0x80000000;
// Tiled keeps flips in the top bits of a gid, so a flag can be OR-ed onto a tile number without
// disturbing it.
constexpr std::uint32_t kDown = 0x40000000;
constexpr std::size_t kCells = 32 * 8;

// Two bits per channel, red lowest, scaled by 85 to reach 0, 85, 170 or 255. Number 26 is binary
// 01 10 10, giving (170, 170, 85).
std::array<std::uint8_t, 3> Colour(int number) {
  return {static_cast<std::uint8_t>((number & 3) * 85), static_cast<std::uint8_t>((number >> 2 & 3) * 85),
          static_cast<std::uint8_t>((number >> 4 & 3) * 85)};
}

// Four motifs, and after them a repeat of motif 0, motif 1 mirrored across, motif 2 mirrored down
// and motif 3 mirrored both ways: 8 tiles in the image, 4 up to flips.
int MotifPixel(std::size_t motif, std::size_t x, std::size_t y) {
  // Motifs 0 to 2 stay within colours 0 to 8, while the added 20 moves motif 3 to 20 to 28, so it
  // shares no colour with the others.
  return static_cast<int>((x * (motif + 1) + y * y + 3 * motif) % 9) + (motif == 3 ? 20 : 0);
}

PngFixture Tileset() {
  PngFixture png{32, 16, 2, std::vector<std::uint8_t>(32 * 16 * 3), {}};
  for (std::size_t tile = 0; tile < 8; ++tile) {
    const std::size_t motif = tile % 4;
    const bool across = tile == 5 || tile == 7;
    const bool down = tile == 6 || tile == 7;
    for (std::size_t y = 0; y < 8; ++y) {
      for (std::size_t x = 0; x < 8; ++x) {
        const auto colour = Colour(MotifPixel(motif, across ? 7 - x : x, down ? 7 - y : y));
        // Byte offset of the pixel, with four tiles to a row and three bytes per pixel. Tile 6 at
        // x 3, y 2 lies in row 10, column 19, so it starts at (10 * 32 + 19) * 3 = 1017.
        const std::size_t at = ((tile / 4 * 8 + y) * 32 + tile % 4 * 8 + x) * 3;
        std::copy(colour.begin(), colour.end(), png.samples.begin() + static_cast<std::ptrdiff_t>(at));
      }
    }
  }
  return png;
}

std::vector<std::uint32_t> Gids() {
  std::vector<std::uint32_t> gids;
  for (std::uint32_t cell = 0; cell < kCells; ++cell) {
    // The periods 8, 3 and 7 share no factor, so within 168 of the 256 cells each tile meets every
    // combination of the two flips. Cell 4 gets tile number 5 with both flags, 0xC0000005.
    std::uint32_t gid = 1 + (cell * 5) % 8;
    if (cell % 3 == 1) gid |= kAcross;
    if (cell % 7 >= 4) gid |= kDown;
    gids.push_back(gid);
  }
  return gids;
}

std::string Tmx(const std::string& data) {
  // The XML declaration must be the very first text, so nothing may come between the opening
  // parenthesis and it. The sizes here must agree with Tileset() and kCells.
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width="32" height="8" tilewidth="8" tileheight="8" infinite="0" nextlayerid="2" nextobjectid="1">
 <tileset firstgid="1" name="art" tilewidth="8" tileheight="8" tilecount="8" columns="4">
  <image source="art.png" width="32" height="16"/>
 </tileset>
 <layer id="1" name="ground" width="32" height="8">
  )" + data + R"(
 </layer>
</map>
)";
}

class TiledImport : public CliFixture {
 protected:
  // Runs a Tiled program headless, with its settings kept in the test's folder.
  void RunTiled(const std::vector<std::string>& arguments) {
    // env takes the NAME=value words first and runs what follows, so the program name must be the
    // first of the arguments.
    std::vector<std::string> with_environment = {"QT_QPA_PLATFORM=offscreen", "HOME=" + Utf8String(folder_.path()),
                                                 "XDG_CONFIG_HOME=" + folder_.File("config")};
    with_environment.insert(with_environment.end(), arguments.begin(), arguments.end());
    const ProcessResult result = RunProcess("/usr/bin/env", with_environment, folder_.path());
    ASSERT_EQ(result.exit_status, 0) << arguments[0] << ": " << result.err;
  }
};

TEST_F(TiledImport, ImportedMapsDrawAsTiledDrawsThem) {
  ASSERT_TRUE(Exists("/usr/bin/tiled") && Exists("/usr/bin/tmxrasterizer")) << "scripts/install-deps.sh --tiled installs tiled";
  folder_.Write("art.png", EncodePng(Tileset()));
  const std::vector<std::uint32_t> gids = Gids();
  std::string csv = "<data encoding=\"csv\">\n";
  // Flags stay in the decimal number: 0xC0000005 is written as 3221225477. The last gid gets a
  // newline instead of a comma.
  for (std::size_t i = 0; i < gids.size(); ++i) csv += std::to_string(gids[i]) + (i + 1 < gids.size() ? "," : "\n");
  folder_.Write("csv.tmx", Tmx(csv + "</data>"));
  folder_.Write("zlib.tmx", Tmx("<data encoding=\"base64\" compression=\"zlib\">" + Base64(Deflate(GidBytes(gids), false)) +
                                "</data>"));
  RunTiled({"tiled", "--export-map", "json", "csv.tmx", "json.tmj"});
  // A fatal assertion inside RunTiled leaves only that helper, so this check is what ends the test
  // if the conversion gave no file.
  ASSERT_TRUE(Exists(folder_.File("json.tmj")));

  for (const std::string map : {"csv.tmx", "zlib.tmx", "json.tmj"}) {
    SCOPED_TRACE(map);
    // Import gets no -o here, and the later steps look for its set under the map's own name:
    // json.tmj leads to json.map.
    const std::string base = map.substr(0, map.find('.'));
    RunTiled({"tmxrasterizer", "--no-smoothing", map, base + "-tiled.png"});
    const ProcessResult imported = Run({"import", map});
    ASSERT_EQ(imported.exit_status, 0) << imported.err;
    // rfind from position 0 tests for a prefix. The 256 cells hold 4 tiles that differ beyond
    // flips, which leaves 252 repeats.
    EXPECT_EQ(imported.out.rfind("Imported " + map + ": 4 unique tiles (252 more found as repeats", 0), 0u) << imported.out;
    ASSERT_EQ(Run({"encode", base + ".map"}).exit_status, 0);
    ASSERT_EQ(Run({"preview", base + ".map", "-o", base + "-back.png"}).exit_status, 0);
    const RgbPicture tiled = ReadPng(folder_.File(base + "-tiled.png"));
    const RgbPicture back = ReadPng(folder_.File(base + "-back.png"));
    ASSERT_EQ(tiled.width, 256u);
    ASSERT_EQ(tiled.height, 64u);
    EXPECT_TRUE(back == tiled) << "the imported set draws otherwise than Tiled";
  }
}

// Eight 16 x 16 tiles in console colours: 0, 1, 6 and 7 opaque, 2 and 3 with holes of alpha 0, 4
// and 5 with pixels of the colour key (magenta).
std::vector<std::uint8_t> LayeredArt() {
  // Neither black (0) nor magenta (51) is among the inks, so drawn pixels can't be mistaken for
  // the background or the colour key.
  static constexpr int kInks[] = {1, 2, 5, 8, 10, 21, 22, 26, 37, 42, 48, 63};
  return RgbaPng(64, 32, [](std::size_t x, std::size_t y) -> std::array<std::uint8_t, 4> {
    const std::size_t tile = y / 16 * 4 + x / 16;
    const std::size_t in_x = x % 16;
    const std::size_t in_y = y % 16;
    // Key pixels are fully opaque, so only the key colour can make them transparent.
    if ((tile == 4 || tile == 5) && (in_x * in_y + tile) % 4 == 1) return {255, 0, 255, 255};
    const bool hole = (tile == 2 || tile == 3) && (in_x + 2 * in_y + tile) % 5 < 2;
    const auto ink = Colour(kInks[(in_x / 2 + in_y / 4 * 3 + tile * 5) % std::size(kInks)]);
    // A hole keeps its ink under alpha 0, so an import that ignored alpha would show it and fail
    // the comparison.
    return {ink[0], ink[1], ink[2], static_cast<std::uint8_t>(hole ? 0 : 255)};
  });
}

// Cells of the given tiles in every orientation; `empty` leaves every fifth cell empty.
std::vector<std::uint32_t> Cells(std::uint32_t seed, const std::vector<std::uint32_t>& tiles, bool empty) {
  // Tiled's diagonal flip, which swaps x and y; together with the other two flags it gives all
  // eight orientations.
  constexpr std::uint32_t kTurned = 0x20000000;
  std::vector<std::uint32_t> gids;
  std::uint32_t state = seed;
  for (std::size_t cell = 0; cell < 16 * 4; ++cell) {
    // Unsigned arithmetic wraps, and a fixed seed yields the same cells on every run. The high
    // half is used because the low bits of such a generator repeat quickly.
    state = state * 1103515245 + 12345;
    const std::uint32_t pick = state >> 16;
    // Gid 0 is an empty cell, hence the 1 added to the zero-based tile. With seed 1 the first pick
    // is 16838 (0x41C6): of {0, 1, 6, 7} it takes tile 6, and bit 0x100 flips it across, giving
    // 0x80000007. The tile list must not be empty.
    gids.push_back(empty && pick % 5 == 0 ? 0
                                          : (1 + tiles[pick % tiles.size()]) | (pick & 0x100 ? kAcross : 0) |
                                                (pick & 0x200 ? kDown : 0) | (pick & 0x400 ? kTurned : 0));
  }
  return gids;
}

TEST_F(TiledImport, ComposedAndTurnedLayersImportAsTiledDrawsThem) {
  ASSERT_TRUE(Exists("/usr/bin/tmxrasterizer")) << "scripts/install-deps.sh --tiled installs tiled";
  folder_.Write("art.png", LayeredArt());
  MapSpec map{16, 4, 16, 16, {{1, "", "art.png", 16, 16, 0, 0, "ff00ff"}}, {}};
  // An opaque ground lies under the layers with holes, so their transparent pixels must let it
  // through. The hidden layer must not show in the picture, and the group checks that nested
  // layers are found.
  map.layers = {TileLayer("ground", Cells(1, {0, 1, 6, 7}, false)), TileLayer("fringe", Cells(2, {2, 3, 4, 5}, false)),
                TileLayer("hidden", Cells(3, {0, 7}, false), false), EmptyLayer("objectgroup", "things"),
                GroupLayer("roof", {TileLayer("over", Cells(4, {2, 4}, true))})};
  folder_.Write("layers.tmx", AsTmx(map));
  folder_.Write("layers.tmj", AsTmj(map));
  // An empty list passes no layer options. The last case names its layers in the reverse of their
  // map order, and one of them sits inside the group.
  const struct {
    const char* map;
    std::vector<std::string> layers;
  } cases[] = {{"layers.tmx", {}}, {"layers.tmj", {}}, {"layers.tmx", {"over", "fringe"}}};
  // Named alone, the two upper layers leave holes, though no whole 8 x 8 tile, where Tiled draws nothing.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.map) + (c.layers.empty() ? "" : ", two layers named"));
    std::vector<std::string> rasterize = {"tmxrasterizer", "--no-smoothing"};
    std::vector<std::string> import = {"import", c.map, "-o", "set"};
    for (const std::string& layer : c.layers) {
      // Both programs must be given the same selection, or the pictures would differ for reasons
      // unrelated to the import.
      rasterize.insert(rasterize.end(), {"--show-layer", layer});
      import.insert(import.end(), {"--layer", layer});
    }
    rasterize.insert(rasterize.end(), {c.map, "tiled.png"});
    RunTiled(rasterize);
    const ProcessResult imported = Run(import);
    ASSERT_EQ(imported.exit_status, 0) << imported.err;
    // Expected in all three cases: the object group is counted even when layers are picked by
    // name, and the hidden tile layer is not part of this count.
    EXPECT_NE(imported.out.find("; 1 object or image layer left out\n"), std::string::npos) << imported.out;
    ASSERT_EQ(Run({"encode", "set.map"}).exit_status, 0);
    ASSERT_EQ(Run({"preview", "set.map", "-o", "back.png"}).exit_status, 0);
    // Read as RGB, Tiled's transparent pixels (0, 0, 0, 0) are black.
    const RgbPicture tiled = ReadPng(folder_.File("tiled.png"));
    ASSERT_EQ(tiled.width, 256u);
    ASSERT_EQ(tiled.height, 64u);
    EXPECT_TRUE(ReadPng(folder_.File("back.png")) == tiled) << "the imported set draws otherwise than Tiled";
  }
}

}  // namespace
}  // namespace plenthor::testing
