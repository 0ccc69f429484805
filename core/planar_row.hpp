// Eight 4-bit pixels packed into one planar row of 4 bytes, one byte per bit plane.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/console_format.hpp"

namespace plenthor::core {

// Tile data is compressed with one plane per byte of a planar row.
inline constexpr std::size_t kTilePlanes = kBytesPerPlanarRow;

using PlanarRow = std::array<std::uint8_t, kBytesPerPlanarRow>;

// Byte k holds bit k of every pixel, the first pixel in bit 7; byte 0 comes first.
constexpr PlanarRow PackPlanarRow(std::span<const std::uint8_t, kTileSide> pixels) {
  PlanarRow row{};
  for (std::uint8_t pixel : pixels) {
    for (std::size_t plane = 0; plane < kBytesPerPlanarRow; ++plane) {
      row[plane] = static_cast<std::uint8_t>((row[plane] << 1) | ((pixel >> plane) & 1));
    }
  }
  return row;
}

// The eight pixels PackPlanarRow packed into `row`, the first pixel first.
constexpr std::array<std::uint8_t, kTileSide> UnpackPlanarRow(std::span<const std::uint8_t, kBytesPerPlanarRow> row) {
  std::array<std::uint8_t, kTileSide> pixels{};
  for (std::size_t pixel = 0; pixel < kTileSide; ++pixel) {
    const std::size_t shift = kTileSide - 1 - pixel;
    for (std::size_t plane = 0; plane < kBytesPerPlanarRow; ++plane) {
      pixels[pixel] = static_cast<std::uint8_t>(pixels[pixel] | ((row[plane] >> shift) & 1) << plane);
    }
  }
  return pixels;
}

}  // namespace plenthor::core
