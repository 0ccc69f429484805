// Runs programs for the console in MAME and compares its screen with preview's picture by the
// console's colour levels: 2 bits a channel, 4 on the Game Gear.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/png_reader.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::testing {

// Why the console tests cannot run here (a tool missing), or empty.
std::string MissingConsoleTool();

// Assembles `source` with GNU as for the Z80 (with --defsym for each of `symbols`, and the
// routines' folder on the include path) into a 32 KiB cartridge at `cartridge`; an assembler error
// fails the test.
void AssembleCartridge(const std::filesystem::path& folder, const std::string& source,
                       const std::vector<std::string>& symbols, const std::string& cartridge);

// Runs `cartridge` on MAME's `machine` (the Mark III, or "gamegear") for `seconds` of emulated time,
// everything MAME writes kept in `folder` (it counts whole seconds), and reads the snapshot it takes
// as it exits. `lua_script`, when given, runs after boot.
RgbPicture RunCartridge(const std::filesystem::path& folder, const std::string& cartridge, double seconds,
                        const std::string& lua_script = "", const std::string& machine = "sg1000m3");

// Each channel of each pixel as a level 0-3, row by row.
struct Levels {
  std::size_t width = 0;
  std::size_t height = 0;
  std::vector<std::uint8_t> values;  // 3 per pixel
};

// The console's screen in a snapshot: 256 x 192 pixels at (2, 16).
Levels ScreenLevels(const RgbPicture& snapshot);
// `rows` pixel rows of a picture, from `first_row`.
Levels PictureLevels(const RgbPicture& picture, std::size_t first_row, std::size_t rows);
// The Game Gear's levels 0-15 of `width` x `height` pixels from (`left`, `top`): MAME draws a level
// as 17 times it, as preview does. Its snapshot is the 160 x 144 window alone.
inline constexpr std::size_t kGameGearWidth = 160;
inline constexpr std::size_t kGameGearHeight = 144;
Levels GameGearLevels(const RgbPicture& picture, std::size_t left, std::size_t top,
                      std::size_t width = kGameGearWidth, std::size_t height = kGameGearHeight);
// The first `rows` rows of `screen` against `expected`: empty when they agree, else where they first
// differ and how.
std::string FirstDifference(const Levels& screen, const Levels& expected, std::size_t rows);

// An export set that takes the decoders to the limits of their blocks: runs and literals of 127
// and 128 in the tiles' planes, flips, both palettes, and more group rows than the name table holds.
struct ExportSetText {
  std::string tiles;
  std::string map;
  std::string palette;
};
ExportSetText LimitsSet();

// 32 Game Gear colours, four hex digits each, whose channels take every one of the 16 levels.
std::string GameGearPaletteText();

// Writes the example set (examples/) or the limits set in `folder` as BASE.til, .map and .pal,
// encodes it with `label`, a RAM budget the console can hold and `encode_options` (a syntax, a
// section), and draws preview's BASE.preview.png from those listings. With `system` "gg" the .pal
// is GameGearPaletteText() and preview draws it so. Returns the set's text; a failing command fails
// the test.
ExportSetText WriteEncodedSet(const std::filesystem::path& folder, bool example_set, const std::string& base,
                              const std::string& label, const std::string& system = "sms",
                              const std::vector<std::string>& encode_options = {});

}  // namespace plenthor::testing
