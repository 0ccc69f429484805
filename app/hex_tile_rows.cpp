// Hex digits to planar rows; a character that is no digit stops with the conversion error.
#include "app/hex_tile_rows.hpp"

#include <array>

#include "runtime/int_conversion.hpp"

namespace plenthor::app {

core::PlanarRow ReadPlanarRow(runtime::InputFile& tile_file) {
  std::array<std::uint8_t, core::kPixelsPerRow> pixels{};
  for (std::uint8_t& pixel : pixels) {
    pixel = static_cast<std::uint8_t>(runtime::HexToInt(static_cast<char>(tile_file.ReadByte())));
  }
  return core::PackPlanarRow(pixels);
}

}  // namespace plenthor::app
