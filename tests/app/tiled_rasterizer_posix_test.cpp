// Tiled maps read as Tiled's own renderer draws them: tmxrasterizer's picture of each map, pixel for
// pixel, is the picture import reads (a pixel Tiled leaves transparent is a transparent one), for
// art of our own making and for windows cut from the example maps Debian's tiled package installs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/png_picture.hpp"
#include "app/tiled_map.hpp"
#include "app/tiled_map_model.hpp"
#include "runtime/input_file.hpp"
#include "tests/support/process.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/tiled_map_fixture.hpp"

namespace plenthor::app {
namespace {

using testing::kAcross;
using testing::kDown;
using testing::kTurned;
using testing::LayerSpec;
using testing::MapSpec;
using testing::TilesetSpec;

const std::string kExamples = "/usr/share/doc/tiled/examples/";

class TiledRasterizer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing::Exists("/usr/bin/tmxrasterizer")) << "scripts/install-deps.sh --tiled installs tiled";
  }

  // Tiled's picture of `map` (with `layers`, those layers alone, hidden or not) against import's.
  void ExpectDrawnAsTiledDrawsIt(const std::string& map, const std::vector<std::string>& layers = {}) {
    SCOPED_TRACE(map);
    std::vector<std::string> arguments = {"QT_QPA_PLATFORM=offscreen", "HOME=" + folder_.File(""),
                                          "XDG_RUNTIME_DIR=" + folder_.File(""), "tmxrasterizer", "--no-smoothing"};
    if (!layers.empty()) arguments.push_back("--ignore-visibility");
    for (const std::string& layer : layers) arguments.insert(arguments.end(), {"--show-layer", layer});
    arguments.insert(arguments.end(), {folder_.File(map), folder_.File(map + ".tiled.png")});
    const testing::ProcessResult result = testing::RunProcess("/usr/bin/env", arguments, folder_.path());
    ASSERT_EQ(result.exit_status, 0) << result.err;
    const RgbaPixels tiled = DecodePngRgba(testing::ReadBytes(folder_.File(map + ".tiled.png")));
    const core::LevelPicture ours = ReadTiledMap(folder_.File(map), layers, runtime::ReadWholeFile).picture;
    ASSERT_EQ(ours.width, tiled.width);
    ASSERT_EQ(ours.height, tiled.height);
    std::size_t transparent = 0;
    for (std::size_t pixel = 0; pixel < ours.colours.size(); ++pixel) {
      const std::uint8_t* rgba = tiled.bytes.data() + pixel * 4;
      const std::string place = "pixel (" + std::to_string(pixel % ours.width) + ", " + std::to_string(pixel / ours.width) + ")";
      ASSERT_TRUE(rgba[3] == 0 || rgba[3] == 255) << place << ": Tiled blends, alpha " << int{rgba[3]};
      const bool ours_transparent = !ours.transparent.empty() && ours.transparent[pixel];
      ASSERT_EQ(ours_transparent, rgba[3] == 0) << place;
      transparent += ours_transparent ? 1 : 0;
      if (!ours_transparent) {
        ASSERT_EQ(ours.colours[pixel], (core::Rgb{rgba[0], rgba[1], rgba[2]})) << place;
      }
    }
    RecordProperty(map + "-transparent", static_cast<int>(transparent));
  }

  void WriteBoth(const std::string& base, const MapSpec& map) {
    folder_.Write(base + ".tmx", testing::AsTmx(map));
    folder_.Write(base + ".tmj", testing::AsTmj(map));
  }

  testing::TempFolder folder_;
};

// Eight 16 x 16 tiles of many colours: 0 and 1 opaque, 2 and 3 with holes of alpha 0, 4 and 5 with
// pixels of the colour key, 6 and 7 opaque.
std::vector<std::uint8_t> Art() {
  return testing::RgbaPng(64, 32, [](std::size_t x, std::size_t y) -> std::array<std::uint8_t, 4> {
    const std::size_t tile = y / 16 * 4 + x / 16;
    const std::size_t in_x = x % 16;
    const std::size_t in_y = y % 16;
    const bool hole = (tile == 2 || tile == 3) && (in_x + 2 * in_y) % 5 < 2;
    if ((tile == 4 || tile == 5) && (in_x * in_y) % 4 == 1) return {255, 0, 255, 255};
    return {static_cast<std::uint8_t>(in_x * 16 + tile), static_cast<std::uint8_t>(in_y * 16), static_cast<std::uint8_t>(tile * 30),
            static_cast<std::uint8_t>(hole ? 0 : 255)};
  });
}

std::vector<std::uint32_t> Cells(std::size_t count, std::uint32_t seed, std::uint32_t tiles, bool with_empty) {
  std::vector<std::uint32_t> gids;
  std::uint32_t state = seed;
  for (std::size_t i = 0; i < count; ++i) {
    state = state * 1103515245 + 12345;
    const std::uint32_t pick = state >> 16;
    if (with_empty && pick % 5 == 0) {
      gids.push_back(0);
      continue;
    }
    gids.push_back((1 + pick % tiles) | (pick & 0x100 ? kAcross : 0) | (pick & 0x200 ? kDown : 0) | (pick & 0x400 ? kTurned : 0));
  }
  return gids;
}

TEST_F(TiledRasterizer, ComposedLayersDrawAsTiledDrawsThem) {
  // A 160-pixel-wide map of 16 x 16 cells, every orientation, holes, a colour key, hidden layers,
  // groups and an object layer.
  folder_.Write("art.png", Art());
  constexpr std::size_t kCells = 10 * 4;
  MapSpec map{10, 4, 16, 16, {{1, "", "art.png", 16, 16, 0, 0, "ff00ff"}}, {}};
  map.layers = {testing::TileLayer("ground", Cells(kCells, 1, 8, true)),
                testing::TileLayer("fringe", Cells(kCells, 2, 8, true)),
                testing::TileLayer("hidden", Cells(kCells, 3, 8, false), false),
                testing::EmptyLayer("objectgroup", "things"),
                testing::GroupLayer("roof", {testing::TileLayer("over", Cells(kCells, 4, 8, true))}),
                testing::GroupLayer("attic", {testing::TileLayer("deep", Cells(kCells, 5, 8, true))}, false)};
  // Only tiles with holes or keys above the ground, so every layer shows somewhere.
  for (LayerSpec* layer : {&map.layers[1], &map.layers[4].layers[0], &map.layers[5].layers[0]}) {
    for (std::uint32_t& gid : layer->gids) {
      if ((gid & 0xFF) != 0) gid = (gid & ~0xFFu) | (3 + (gid & 0xFF) % 4);
    }
  }
  WriteBoth("composed", map);
  for (const std::string file : {"composed.tmx", "composed.tmj"}) {
    ExpectDrawnAsTiledDrawsIt(file);
    ExpectDrawnAsTiledDrawsIt(file, {"fringe", "deep"});
  }
}

TEST_F(TiledRasterizer, TilesFoundByMarginAndSpacingDrawAsTiledDrawsThem) {
  // Margin 8 alone (3 columns in a 32-pixel image, not 2), and margin and spacing together.
  folder_.Write("places.png", testing::PlacesPng(40, 40));
  const struct {
    const char* base;
    int margin;
    int spacing;
    std::uint32_t tiles;
  } cases[] = {{"margin", 8, 0, 16}, {"both", 3, 2, 9}, {"spacing", 0, 5, 9}};
  for (const auto& c : cases) {
    std::vector<std::uint32_t> gids;
    for (std::uint32_t cell = 0; cell < 32 * 2; ++cell) gids.push_back(1 + cell % c.tiles);
    WriteBoth(c.base, {32, 2, 8, 8, {{1, "", "places.png", 8, 8, c.margin, c.spacing, ""}}, {testing::TileLayer("ground", gids)}});
    ExpectDrawnAsTiledDrawsIt(std::string(c.base) + ".tmx");
    ExpectDrawnAsTiledDrawsIt(std::string(c.base) + ".tmj");
  }
}

// A window of `columns` x `rows` cells from (`left`, `top`) of an example map's shown tile layers,
// written as our own .tmx over the example's tileset, `tileset` (its attributes or its file).
void CutWindow(const testing::TempFolder& folder, const std::string& example, const std::string& text,
               const TilesetSpec& tileset, int left, int top, int columns, int rows) {
  const TiledMap whole = ParseTmx(text, kExamples + example, {});
  MapSpec window{columns, rows, whole.tile_width, whole.tile_height, {tileset}, {}};
  for (const TiledLayer& layer : whole.drawn) {
    std::vector<std::uint32_t> gids;
    for (int row = top; row < top + rows; ++row) {
      for (int column = left; column < left + columns; ++column) {
        gids.push_back(layer.gids.at(static_cast<std::size_t>(row * whole.width + column)));
      }
    }
    window.layers.push_back(testing::TileLayer(layer.name, gids));
  }
  folder.Write("window.tmx", testing::AsTmx(window));
}

TEST_F(TiledRasterizer, WindowsOfTiledsExampleMapsDrawAsTiledDrawsThem) {
  if (!testing::Exists(kExamples + "rpg/island.tmx")) GTEST_SKIP() << "tiled's examples are not installed in " << kExamples;
  const struct {
    const char* example;
    TilesetSpec tileset;
    int left;
    int top;
    int columns;
    int rows;
  } cases[] = {
      // Three layers over a tileset of alpha 0 and 255, 16 x 16 cells.
      {"rpg/island.tmx", {1, kExamples + "rpg/beach_tileset.tsx", "", 16, 16, 0, 0, ""}, 20, 14, 16, 16},
      // Two layers over a tileset with a colour key, 24 x 24 cells: 240 pixels across.
      {"sewers.tmx", {1, "", kExamples + "sewer_tileset.png", 24, 24, 0, 0, "ff00ff"}, 30, 0, 10, 10},
      // 32 x 32 cells from an image with margin and spacing.
      {"desert.tmx", {1, kExamples + "desert.tsx", "", 32, 32, 0, 0, ""}, 12, 20, 8, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.example);
    std::string text = testing::ReadText(kExamples + c.example);
    // The console cannot blend: the window draws the sewers' see-through top layer opaque.
    const std::size_t blend = text.find(" opacity=\"0.49\"");
    if (blend != std::string::npos) text.erase(blend, 15);
    CutWindow(folder_, c.example, text, c.tileset, c.left, c.top, c.columns, c.rows);
    ExpectDrawnAsTiledDrawsIt("window.tmx");
  }
}

}  // namespace
}  // namespace plenthor::app
