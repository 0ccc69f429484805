// The console's video formats in numbers, named once: tiles, the map and its entries, groups of
// entries, palettes; and the small rules that every reader and writer of them shares.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plenthor::core {

// A tile is 8 x 8 pixels of 4 bits, each row 4 bytes: one byte a bit plane.
inline constexpr std::size_t kTileSide = 8;
inline constexpr std::size_t kTilePixels = kTileSide * kTileSide;
inline constexpr std::size_t kBytesPerPlanarRow = 4;
inline constexpr std::size_t kTileBytes = kTileSide * kBytesPerPlanarRow;

// The map is 32 entries wide (256 pixels), each entry a 16-bit word.
inline constexpr std::size_t kMapWidth = 32;
inline constexpr std::size_t kMapPixelWidth = kMapWidth * kTileSide;
inline constexpr std::size_t kBytesPerEntry = 2;

// The map is cut into groups of 4 x 4 entries, 8 across a group row.
inline constexpr std::size_t kGroupSide = 4;
inline constexpr std::size_t kGroupPixels = kGroupSide * kTileSide;
inline constexpr std::size_t kGroupEntries = kGroupSide * kGroupSide;
inline constexpr std::size_t kBytesPerGroup = kGroupEntries * kBytesPerEntry;
inline constexpr std::size_t kGroupsPerGroupRow = kMapWidth / kGroupSide;
inline constexpr std::size_t kGroupRowEntries = kMapWidth * kGroupSide;

// Two palettes of 16 colours: colours 0-15 are the first, 16-31 the second.
inline constexpr std::size_t kPaletteColours = 16;
inline constexpr std::size_t kPaletteCount = 2;
inline constexpr std::size_t kColourCount = kPaletteCount * kPaletteColours;
// A drawn colour's channels run from 0 to this.
inline constexpr int kChannelTop = 255;

// A map entry's bits, as the import makes them and the console's name table reads them; bits 13-15
// are the game's own.
inline constexpr std::uint16_t kEntryTileBits = 0x1FF;
inline constexpr std::uint16_t kEntryHorizontalFlip = 0x200;
inline constexpr std::uint16_t kEntryVerticalFlip = 0x400;
inline constexpr std::uint16_t kEntrySecondPalette = 0x800;
inline constexpr std::uint16_t kEntryPriority = 0x1000;
// The tiles an entry can name.
inline constexpr std::size_t kMaxTiles = std::size_t{kEntryTileBits} + 1;

struct MapEntryFields {
  std::uint16_t tile = 0;  // bits 0-8
  bool horizontal_flip = false;
  bool vertical_flip = false;
  bool second_palette = false;
  bool priority = false;  // drawn in front of sprites: nothing in a picture of the map
  friend constexpr bool operator==(const MapEntryFields&, const MapEntryFields&) = default;
};

constexpr MapEntryFields ReadMapEntry(std::uint16_t entry) {
  return {static_cast<std::uint16_t>(entry & kEntryTileBits), (entry & kEntryHorizontalFlip) != 0,
          (entry & kEntryVerticalFlip) != 0, (entry & kEntrySecondPalette) != 0, (entry & kEntryPriority) != 0};
}

// The entry of `fields`; tile bits past the ninth are dropped.
constexpr std::uint16_t MakeMapEntry(const MapEntryFields& fields) {
  return static_cast<std::uint16_t>((fields.tile & kEntryTileBits) |
                                    (fields.horizontal_flip ? kEntryHorizontalFlip : 0) |
                                    (fields.vertical_flip ? kEntryVerticalFlip : 0) |
                                    (fields.second_palette ? kEntrySecondPalette : 0) |
                                    (fields.priority ? kEntryPriority : 0));
}

// Pixel `index` (0-7) of a tile's row or column counted from the other side: where a flip takes it,
// and the bit of a planar byte that holds it (the first pixel in bit 7).
constexpr std::size_t MirrorIndex(std::size_t index) { return kTileSide - 1 - index; }

// The level, of those `step` apart from 0 up to kChannelTop, that `channel` is nearest to.
constexpr int NearestLevel(int channel, int step) { return (channel + step / 2) / step; }

}  // namespace plenthor::core
