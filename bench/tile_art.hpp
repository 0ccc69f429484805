// Synthetic drawn tile art for benchmarks and peer comparisons: 8 x 8 tiles whose rows are short
// horizontal runs of colours, as pixel artists draw them, packed or written as hex text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/planar_row.hpp"

namespace plenthor::bench {

inline constexpr std::size_t kTilePixels = 64;

// A small, fixed generator, so the same seed gives the same art with every standard library.
class ArtRandom {
 public:
  explicit ArtRandom(std::uint64_t seed) : state_(seed) {}
  std::uint32_t Below(std::uint32_t bound) { return static_cast<std::uint32_t>((Next() >> 32) % bound); }

 private:
  std::uint64_t Next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  std::uint64_t state_;
};

// Pixels 0-15, tile after tile and row by row: each tile draws from a palette of 4 of the 16
// colours, in runs of 1 to 6 pixels that may carry over into the next row.
inline std::vector<std::uint8_t> TilePixels(std::size_t pixel_count, std::uint64_t seed = 1) {
  ArtRandom random(seed);
  std::vector<std::uint8_t> pixels(pixel_count);
  std::uint8_t palette[4] = {};
  std::uint8_t colour = 0;
  std::size_t run_left = 0;
  for (std::size_t i = 0; i < pixel_count; ++i) {
    if (i % kTilePixels == 0) {
      for (std::uint8_t& entry : palette) entry = static_cast<std::uint8_t>(random.Below(16));
      run_left = 0;
    }
    if (run_left == 0) {
      colour = palette[random.Below(4)];
      run_left = 1 + random.Below(6);
    }
    pixels[i] = colour;
    --run_left;
  }
  return pixels;
}

// `byte_count` bytes of planar rows (4 bytes per row of 8 pixels); a cut last row is zero-filled.
inline std::vector<std::uint8_t> TilePlanarBytes(std::size_t byte_count, std::uint64_t seed = 1) {
  const std::size_t rows = (byte_count + core::kBytesPerPlanarRow - 1) / core::kBytesPerPlanarRow;
  const std::vector<std::uint8_t> pixels = TilePixels(rows * core::kTileSide, seed);
  std::vector<std::uint8_t> bytes(rows * core::kBytesPerPlanarRow);
  for (std::size_t row = 0; row < rows; ++row) {
    const core::PlanarRow planar = core::PackPlanarRow(
        std::span<const std::uint8_t, core::kTileSide>(pixels.data() + row * core::kTileSide, core::kTileSide));
    for (std::size_t k = 0; k < planar.size(); ++k) bytes[row * core::kBytesPerPlanarRow + k] = planar[k];
  }
  bytes.resize(byte_count);
  return bytes;
}

// A tile file's text: one upper-case hex digit per pixel, no line ends, `char_count` characters.
inline std::string TileHexText(std::size_t char_count, std::uint64_t seed = 1) {
  const std::vector<std::uint8_t> pixels = TilePixels(char_count, seed);
  std::string text(char_count, '0');
  for (std::size_t i = 0; i < char_count; ++i) text[i] = "0123456789ABCDEF"[pixels[i]];
  return text;
}

}  // namespace plenthor::bench
