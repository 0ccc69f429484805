// Import of a tall Tiled map in memory: 16 x 256 cells of 16 x 16 pixels (16384 tiles of 8 x 8) in
// three layers, composed through a colour key with turned cells, then folded into tiles.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "app/png_writer.hpp"
#include "app/tiled_map.hpp"
#include "bench/tile_art.hpp"
#include "core/console_palette.hpp"
#include "core/level_import.hpp"

namespace plenthor::app {
namespace {

constexpr std::uint32_t kTurned = 0x20000000;
constexpr std::uint32_t kAcross = 0x80000000;
constexpr std::uint32_t kDown = 0x40000000;
constexpr int kColumns = 16;
constexpr int kRows = 256;

// Sixteen 16 x 16 tiles of 8 console colours; tiles 9-16 with magenta, the tileset's colour key.
std::vector<std::uint8_t> TilesetPng() {
  bench::ArtRandom random(5);
  core::RgbImage image(64, 64);
  for (std::size_t y = 0; y < 64; ++y) {
    for (std::size_t x = 0; x < 64; ++x) {
      const bool keyed = y >= 32 && random.Below(3) == 0;
      image.Set(x, y, keyed ? core::Rgb{255, 0, 255} : core::ConsoleColour(static_cast<std::uint8_t>(random.Below(8) * 5)));
    }
  }
  return EncodePng(image);
}

std::string Layer(const std::string& name, const std::function<std::uint32_t(int column, int row)>& gid) {
  std::string text = "<layer name=\"" + name + "\" width=\"16\" height=\"256\"><data encoding=\"csv\">";
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) text += (row + column == 0 ? "" : ",") + std::to_string(gid(column, row));
  }
  return text + "</data></layer>";
}

// The ground in four tiles flipped four ways; keyed tiles over every third cell, turned on every
// fourth row; a third layer over every fifth column.
std::string MapText() {
  return "<map orientation=\"orthogonal\" width=\"16\" height=\"256\" tilewidth=\"16\" tileheight=\"16\">"
         "<tileset firstgid=\"1\" tilewidth=\"16\" tileheight=\"16\"><image source=\"t.png\" trans=\"ff00ff\"/></tileset>" +
         Layer("ground",
               [](int column, int row) {
                 const std::uint32_t gid = 1 + static_cast<std::uint32_t>(row * 7 + column * 3) % 4;
                 return gid | ((row + column) % 2 != 0 ? kAcross : 0) | ((row + column) % 4 >= 2 ? kDown : 0);
               }) +
         Layer("fringe", [](int column, int row) -> std::uint32_t {
           if ((row + column) % 3 != 0) return 0;
           return static_cast<std::uint32_t>(9 + row % 2) | (row % 4 == 0 ? kTurned | kAcross : 0);
         }) +
         Layer("over", [](int column, int row) -> std::uint32_t { return column % 5 == 0 && row % 2 == 0 ? 11 : 0; }) +
         "</map>";
}

void BM_ImportComposedTiledMap(benchmark::State& state) {
  const std::string map = MapText();
  const std::vector<std::uint8_t> tileset = TilesetPng();
  const MapFileReader read = [&](const std::string& name) {
    return name == "m.tmx" ? std::vector<std::uint8_t>(map.begin(), map.end()) : tileset;
  };
  for (auto _ : state) {
    const TiledMapPicture picture = ReadTiledMap("m.tmx", {}, read);
    core::ImportedLevel level = core::ImportLevel(picture.picture, {});
    if (level.entries.size() != 16384) state.SkipWithError("expected 16384 map entries");
    benchmark::DoNotOptimize(level);
  }
  state.SetItemsProcessed(state.iterations() * 16384);
}
BENCHMARK(BM_ImportComposedTiledMap)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plenthor::app
