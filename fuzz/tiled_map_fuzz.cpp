// Arbitrary bytes as a Tiled map, XML or JSON by the first byte; what follows the first "%%" is
// every file the map refers to (a tileset, an image): either a RuntimeError naming a file, or a
// picture of the map's size, whole 8 x 8 cells at most 256 pixels across, its masks the same size.
#include <cstdint>
#include <string>
#include <vector>

#include "app/tiled_map.hpp"
#include "fuzz/fuzz_check.hpp"
#include "runtime/runtime_error.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace plenthor;
  if (size == 0) return 0;
  const std::string name = data[0] % 2 == 0 ? "m.tmx" : "m.tmj";
  const std::string text(data + 1, data + size);
  const std::size_t split = text.find("%%");
  const std::string map = text.substr(0, split);
  const std::string other = split == std::string::npos ? "" : text.substr(split + 2);
  try {
    const core::LevelPicture picture = app::ReadTiledMap(name, {}, [&](const std::string& file) {
      const std::string& bytes = file == name ? map : other;
      return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }).picture;
    FUZZ_CHECK(picture.width > 0 && picture.width <= core::kMapPixelWidth && picture.width % core::kTileSide == 0);
    FUZZ_CHECK(picture.height > 0 && picture.height % core::kTileSide == 0);
    FUZZ_CHECK(picture.colours.size() == picture.width * picture.height);
    FUZZ_CHECK(picture.transparent.empty() || picture.transparent.size() == picture.colours.size());
    FUZZ_CHECK(picture.blank_cells.empty() || picture.blank_cells.size() == picture.colours.size() / core::kTilePixels);
  } catch (const runtime::RuntimeError& error) {
    FUZZ_CHECK(!error.file().empty());
  }
  return 0;
}
