// Packing eight 4-bit pixels into the four bytes of a planar row, and back.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "core/planar_row.hpp"

namespace plenthor::core {
namespace {

// Each row is unpacked back into its pixels too, as import reads an earlier set's tiles.
TEST(PackPlanarRow, PutsBitKOfEachPixelInByteK) {
  struct Case {
    std::array<std::uint8_t, 8> pixels;
    PlanarRow row;
  };
  for (const Case& c : {Case{{0, 1, 2, 3, 4, 5, 6, 7}, {0x55, 0x33, 0x0F, 0x00}},
                        Case{{8, 9, 10, 11, 12, 13, 14, 15}, {0x55, 0x33, 0x0F, 0xFF}},
                        Case{{7, 6, 5, 4, 3, 2, 1, 0}, {0xAA, 0xCC, 0xF0, 0x00}},
                        Case{{15, 0, 0, 0, 0, 0, 0, 1}, {0x81, 0x80, 0x80, 0x80}}}) {
    EXPECT_EQ(PackPlanarRow(c.pixels), c.row);
    EXPECT_EQ(UnpackPlanarRow(c.row), c.pixels);
  }
}

}  // namespace
}  // namespace plenthor::core
