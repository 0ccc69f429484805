// Import of a tall level in memory: 256 x 4096 pixels, 16384 cells folded into tiles with their flips.
#include <benchmark/benchmark.h>

#include "bench/tile_art.hpp"
#include "core/console_palette.hpp"
#include "core/level_import.hpp"

namespace plenthor::core {
namespace {

// Cells drawn from 300 random tiles of 8 colours, each placed in one of its four orientations.
LevelPicture TallLevel() {
  bench::ArtRandom random(11);
  std::vector<std::array<std::uint8_t, kTilePixels>> tiles(300);
  for (auto& tile : tiles) {
    for (auto& pixel : tile) pixel = static_cast<std::uint8_t>(random.Below(8));
  }
  LevelPicture picture;
  picture.width = kMapPixelWidth;
  picture.height = 4096;
  picture.colours.resize(picture.width * picture.height);
  const std::size_t cells = picture.height / kTileSide * kMapWidth;
  for (std::size_t cell = 0; cell < cells; ++cell) {
    const auto& tile = tiles[random.Below(static_cast<std::uint32_t>(tiles.size()))];
    const auto turn = random.Below(4);
    for (std::size_t y = 0; y < kTileSide; ++y) {
      for (std::size_t x = 0; x < kTileSide; ++x) {
        const std::size_t from_x = (turn & 1) != 0 ? 7 - x : x;
        const std::size_t from_y = (turn & 2) != 0 ? 7 - y : y;
        const int value = tile[from_y * kTileSide + from_x] * 5;  // 8 distinct console colours
        const std::size_t at = (cell / kMapWidth * kTileSide + y) * kMapPixelWidth + cell % kMapWidth * kTileSide + x;
        picture.colours[at] = ConsoleColour(static_cast<std::uint8_t>(value));
      }
    }
  }
  return picture;
}

void BM_ImportTallLevel(benchmark::State& state) {
  const LevelPicture picture = TallLevel();
  for (auto _ : state) {
    ImportedLevel level = ImportLevel(picture, {});
    if (level.tiles.size() != 300) state.SkipWithError("expected the 300 tiles the level is drawn from");
    benchmark::DoNotOptimize(level);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(picture.height / kTileSide * kMapWidth));
}
BENCHMARK(BM_ImportTallLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plenthor::core
