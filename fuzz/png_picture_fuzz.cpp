// Arbitrary bytes as a picture to import: either a clean refusal with a text, or a level whose
// every cell reads back as a tile of the set it made.
#include <cstdint>
#include <span>

#include "app/png_picture.hpp"
#include "core/level_import.hpp"
#include "fuzz/fuzz_check.hpp"
#include "runtime/runtime_error.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace plenthor;
  core::LevelPicture picture;
  try {
    picture = app::DecodePngPicture(std::span(data, size));
  } catch (const runtime::RuntimeError& error) {
    FUZZ_CHECK(error.what()[0] != '\0');
    return 0;
  }
  const std::size_t pixels = picture.width * picture.height;
  FUZZ_CHECK(picture.colours.size() == pixels);
  FUZZ_CHECK(!picture.indexed || picture.indices.size() == pixels);
  FUZZ_CHECK(picture.transparent.empty() || picture.transparent.size() == pixels);
  FUZZ_CHECK(picture.alpha.empty() || picture.alpha.size() == pixels);
  // Any picture may be checked as a level: it is padded, or refused for its shape.
  try {
    const core::ImportedLevel level = core::ImportLevel(picture, {});
    const std::size_t rows = (picture.height + core::kGroupPixels - 1) / core::kGroupPixels *
                             core::kGroupPixels / core::kTileSide;
    FUZZ_CHECK(level.entries.size() == rows * core::kMapWidth);
    FUZZ_CHECK(level.added_columns * core::kTileSide + picture.width == core::kMapPixelWidth);
    for (const std::uint16_t entry : level.entries) FUZZ_CHECK((entry & 0x1FF) < level.tiles.size());
    FUZZ_CHECK(level.palette.size() == 16 || level.palette.size() == 32);
  } catch (const core::LevelError& error) {
    FUZZ_CHECK(error.what()[0] != '\0');
  }
  return 0;
}
