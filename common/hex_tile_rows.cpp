// Hex digits to planar rows; a character that is no digit stops with the conversion error.
#include "common/hex_tile_rows.hpp"

#include <array>
#include <stdexcept>
#include <vector>

#include "common/hex_text_fault.hpp"
#include "core/hex_digits.hpp"
#include "runtime/int_conversion.hpp"

namespace plenthor::common {
namespace {

// For each character: bit k of its digit value at bit 0 of byte k, or a bit above all four bytes
// when it is no digit. Shifting pixel i's bits left by 7 - i puts them where PackPlanarRow does.
constexpr std::uint64_t kNotADigit = std::uint64_t{1} << 32;
constexpr auto kPixelBits = [] {
  std::array<std::uint64_t, 256> bits{};
  for (std::size_t character = 0; character < bits.size(); ++character) {
    const int value = core::HexDigitValue(static_cast<std::uint8_t>(character));
    if (value < 0) {
      bits[character] = kNotADigit;
      continue;
    }
    for (std::size_t plane = 0; plane < core::kBytesPerPlanarRow; ++plane) {
      bits[character] |= static_cast<std::uint64_t>((value >> plane) & 1) << (8 * plane);
    }
  }
  return bits;
}();

// Packs 8 characters into `row`; false, with `row` unspecified, when one of them is no digit.
bool PackHexRow(const std::uint8_t* text, std::uint8_t* row) {
  std::uint64_t bits = 0;
  for (std::size_t pixel = 0; pixel < core::kTileSide; ++pixel) {
    bits |= kPixelBits[text[pixel]] << core::MirrorIndex(pixel);
  }
  for (std::size_t plane = 0; plane < core::kBytesPerPlanarRow; ++plane) {
    row[plane] = static_cast<std::uint8_t>(bits >> (8 * plane));
  }
  return (bits >> 32) == 0;
}

// Converts characters in order, one at a time, so the first that is no digit raises the error; `first_byte` is the file offset of text[0], so the error can say where it stopped.
void ConvertInOrder(const runtime::InputFile& tile_file, std::span<const std::uint8_t> text, std::uint64_t first_byte) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    ConvertAt(tile_file, first_byte + at + 1, [&] { runtime::HexToInt(static_cast<char>(text[at])); });
  }
}

}  // namespace

void ReadPlanarRows(runtime::InputFile& tile_file, std::uint64_t row_count, const PlanarRowsWriter& take) {
  std::vector<std::uint8_t> rows;
  std::uint64_t first_byte = 0;  // offset of the batch at hand
  tile_file.ReadRecords(row_count, core::kTileSide, [&](std::span<const std::uint8_t> text, bool cut_short) {
    if (cut_short) {
      // Characters are converted as they are read: a bad one before the failed read wins.
      ConvertInOrder(tile_file, text, first_byte);
      return;
    }
    const std::size_t count = text.size() / core::kTileSide;
    rows.resize(count * core::kBytesPerPlanarRow);
    std::size_t packed = 0;
    while (packed < count &&
           PackHexRow(text.data() + packed * core::kTileSide, rows.data() + packed * core::kBytesPerPlanarRow)) {
      ++packed;
    }
    if (packed > 0) take(std::span<const std::uint8_t>(rows.data(), packed * core::kBytesPerPlanarRow));
    if (packed < count) {
      ConvertInOrder(tile_file, text.subspan(packed * core::kTileSide, core::kTileSide),
                     first_byte + packed * core::kTileSide);
      throw std::logic_error("a row refused by the table packed without error");
    }
    first_byte += text.size();
  });
}

}  // namespace plenthor::common
