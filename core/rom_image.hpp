// A cartridge image for the console: the viewer program, its parameters, the set's data and the header.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/console_format.hpp"
#include "core/console_palette.hpp"
#include "core/console_system.hpp"

namespace plenthor::core {

inline constexpr std::size_t kRomHeaderOffset = 0x7FF0;
inline constexpr std::size_t kRomHeaderBytes = 16;
inline constexpr std::size_t kRomSmallSize = 0x8000;  // 32 KiB
inline constexpr std::size_t kRomLargeSize = 0xC000;  // 48 KiB, the most a cartridge without a mapper shows
inline constexpr std::uint8_t kRomRegionExport = 4;   // export Master System
inline constexpr std::uint8_t kRomRegionGameGear = 7;  // international Game Gear
// The unique groups are unpacked into RAM from $C000; the top 256 bytes of the 8 KiB are the stack's.
inline constexpr std::size_t kRomGroupRamBytes = 0x1F00;
// The viewer keeps the name table at $3800, so the tiles below it are those it can hold.
inline constexpr std::size_t kRomNameTableAddress = 0x3800;
inline constexpr std::size_t kRomMostTiles = kRomNameTableAddress / kTileBytes;
// Rows of entries on the screen, and rows the name table holds (7 group rows).
inline constexpr std::size_t kScreenRows = 24;
inline constexpr std::size_t kNameTableGroupRows = 7;
// Every map is 32 entries wide, as the name table; the Game Gear's window shows 20 of them and 18
// rows, from name-table column 6 and row 3 of the screen.
inline constexpr std::size_t kMapColumns = 32;
inline constexpr std::size_t kGameGearWindowColumns = 20;
inline constexpr std::size_t kGameGearWindowRows = 18;

// The map rows and columns the console shows at once.
struct RomWindow {
  std::size_t rows = kScreenRows;
  std::size_t columns = kMapColumns;
};
constexpr RomWindow RomWindowOf(const ConsoleSystem& system) {
  return system == kGameGear ? RomWindow{kGameGearWindowRows, kGameGearWindowColumns} : RomWindow{};
}

struct RomContents {
  std::span<const std::uint8_t> program;       // the viewer, run from address 0; its parameters follow it
  std::span<const std::uint8_t> tile_stream;   // the bytes of the tile listing
  std::span<const std::uint8_t> group_stream;  // the bytes of the group listing
  std::span<const std::uint8_t> group_index;   // 8 bytes a group row
  std::array<ColourValue, kColourCount> colours{};
  std::size_t first_row = 0;                   // the map row at the top of the screen (the window's)
  // The Game Gear's ROM also holds the map column at the window's left, its colours two bytes each
  // and its own region code.
  ConsoleSystem system = kMasterSystem;
  std::size_t first_column = 0;
};

// The console's colour values (%00BBGGRR, or $0BGR on the Game Gear) nearest to the colours drawn:
// exact for a palette file's colours, the nearest of the console's levels a channel for the grey ramps.
std::array<ColourValue, kColourCount> CramColours(const Palettes& palettes, const ConsoleSystem& system = kMasterSystem);

// Where the pieces lie in the image, and how large it is: 0 when they do not fit in 48 KiB.
struct RomLayout {
  std::size_t tile_stream = 0;
  std::size_t group_stream = 0;
  std::size_t group_index = 0;
  std::size_t end = 0;  // one past the last byte used
  std::size_t size = 0;
};

// The parameters that follow the program, little-endian words: the addresses of the tile stream, the
// group stream and the index, the group rows, the first row (on the Game Gear the first column
// after it); then the colours as colour RAM takes them, low byte first.
constexpr std::size_t RomParameterBytes(const ConsoleSystem& system) {
  return 2 * (system == kGameGear ? 6 : 5) + kColourCount * system.colour_bytes;
}
inline constexpr std::size_t kRomParameterBytes = RomParameterBytes(kMasterSystem);

// No piece is cut by the header: one that would reach it starts after it.
RomLayout PlanRom(std::size_t program_bytes, std::size_t tile_bytes, std::size_t group_bytes, std::size_t index_bytes,
                  const ConsoleSystem& system = kMasterSystem);

// The whole image; nullopt when it does not fit (PlanRom's size is 0).
std::optional<std::vector<std::uint8_t>> BuildRom(const RomContents& contents);

// The 16-bit sum of the bytes the console's boot ROM checks for size code $C: $0000-$7FEF, those
// below the header, whatever the image's size.
std::uint16_t RomChecksum(std::span<const std::uint8_t> image);

// "TMR SEGA", the checksum, the region (export Master System, or international Game Gear) and the
// size code $C; `image` is 32 or 48 KiB.
void WriteRomHeader(std::span<std::uint8_t> image, const ConsoleSystem& system = kMasterSystem);

}  // namespace plenthor::core
