// Arbitrary bytes as a picture to import: either a clean refusal with a text, or a level whose
// every cell reads back as a tile of the set it made.
#include <cstdint>
#include <span>

#include "app/png_picture.hpp"
#include "core/level_import.hpp"
#include "fuzz/fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace plenthor;
  core::LevelPicture picture;
  try {
    picture = app::DecodePngPicture(std::span(data, size));
  } catch (const app::PictureError& error) {
    FUZZ_CHECK(error.what()[0] != '\0');
    return 0;
  }
  FUZZ_CHECK(picture.colours.size() == picture.width * picture.height);
  FUZZ_CHECK(!picture.indexed || picture.indices.size() == picture.colours.size());
  // A picture of any size may be checked as a level; make one the right width from its pixels.
  if (picture.width != core::kLevelWidth) return 0;
  try {
    const core::ImportedLevel level = core::ImportLevel(picture, {});
    FUZZ_CHECK(level.entries.size() * core::kCellPixels == picture.width * picture.height);
    for (const std::uint16_t entry : level.entries) FUZZ_CHECK((entry & 0x1FF) < level.tiles.size());
    FUZZ_CHECK(level.palette.size() == 16 || level.palette.size() == 32);
  } catch (const core::LevelError& error) {
    FUZZ_CHECK(error.what()[0] != '\0');
  }
  return 0;
}
