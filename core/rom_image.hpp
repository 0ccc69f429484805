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

namespace plenthor::core {

inline constexpr std::size_t kRomHeaderOffset = 0x7FF0;
inline constexpr std::size_t kRomHeaderBytes = 16;
inline constexpr std::size_t kRomSmallSize = 0x8000;  // 32 KiB
inline constexpr std::size_t kRomLargeSize = 0xC000;  // 48 KiB, the most a cartridge without a mapper shows
inline constexpr std::uint8_t kRomRegionExport = 4;   // export Master System
// The unique groups are unpacked into RAM from $C000; the top 256 bytes of the 8 KiB are the stack's.
inline constexpr std::size_t kRomGroupRamBytes = 0x1F00;
// The viewer keeps the name table at $3800, so the tiles below it are those it can hold.
inline constexpr std::size_t kRomNameTableAddress = 0x3800;
inline constexpr std::size_t kRomMostTiles = kRomNameTableAddress / kTileBytes;
// Rows of entries on the screen, and rows the name table holds (7 group rows).
inline constexpr std::size_t kScreenRows = 24;
inline constexpr std::size_t kNameTableGroupRows = 7;

struct RomContents {
  std::span<const std::uint8_t> program;       // the viewer, run from address 0; its parameters follow it
  std::span<const std::uint8_t> tile_stream;   // the bytes of the tile listing
  std::span<const std::uint8_t> group_stream;  // the bytes of the group listing
  std::span<const std::uint8_t> group_index;   // 8 bytes a group row
  std::array<std::uint8_t, kColourCount> colours{};
  std::size_t first_row = 0;                   // the map row at the top of the screen
};

// The console's colour bytes (%00BBGGRR) nearest to the colours drawn: exact for a palette file's
// colours, the nearest of the console's 4 levels a channel for the grey ramps.
std::array<std::uint8_t, kColourCount> CramColours(const Palettes& palettes);

// Where the pieces lie in the image, and how large it is: 0 when they do not fit in 48 KiB.
struct RomLayout {
  std::size_t tile_stream = 0;
  std::size_t group_stream = 0;
  std::size_t group_index = 0;
  std::size_t end = 0;  // one past the last byte used
  std::size_t size = 0;
};

// The parameters that follow the program, little-endian words: the addresses of the tile stream, the
// group stream and the index, the group rows, the first row; then the colours.
inline constexpr std::size_t kRomParameterBytes = 2 * 5 + kColourCount;

// No piece is cut by the header: one that would reach it starts after it.
RomLayout PlanRom(std::size_t program_bytes, std::size_t tile_bytes, std::size_t group_bytes, std::size_t index_bytes);

// The whole image; nullopt when it does not fit (PlanRom's size is 0).
std::optional<std::vector<std::uint8_t>> BuildRom(const RomContents& contents);

// The 16-bit sum of the bytes the console's boot ROM checks for size code $C: $0000-$7FEF, those
// below the header, whatever the image's size.
std::uint16_t RomChecksum(std::span<const std::uint8_t> image);

// "TMR SEGA", the checksum, the region and the size code $C; `image` is 32 or 48 KiB.
void WriteRomHeader(std::span<std::uint8_t> image);

}  // namespace plenthor::core
