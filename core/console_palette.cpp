// Palette text to colours, digits checked before the length so a stray line end is named as such.
#include "core/console_palette.hpp"

#include <string>

#include "core/hex_digits.hpp"
#include "core/text_error.hpp"

namespace plenthor::core {
namespace {

constexpr std::size_t kDigitsPerColour = 2;
constexpr int kGreyStep = 255 / (kPaletteColours - 1);

std::string NotADigit(char character) {
  const auto byte = static_cast<unsigned char>(character);
  if (byte > ' ' && byte < 0x7F) return std::string("'") + character + "' is not a hex digit";
  return std::string("byte $") + kUpperHexDigits[byte >> 4] + kUpperHexDigits[byte & 0xF] + " is not a hex digit";
}

}  // namespace

Palettes GreyRamps() {
  Palettes ramps{};
  for (std::size_t i = 0; i < kPaletteColours; ++i) {
    const int grey = static_cast<int>(i) * kGreyStep;
    ramps[i] = {static_cast<std::uint8_t>(grey), static_cast<std::uint8_t>(grey), static_cast<std::uint8_t>(grey)};
    ramps[kPaletteColours + i] = {static_cast<std::uint8_t>(grey * 3 / 5), static_cast<std::uint8_t>(grey * 4 / 5),
                                  static_cast<std::uint8_t>(grey)};
  }
  return ramps;
}

PaletteFile ReadPaletteText(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (HexDigitValue(static_cast<std::uint8_t>(text[at])) < 0) throw TextError(NotADigit(text[at]), at);
  }
  const std::size_t colour_count = text.size() / kDigitsPerColour;
  if (text.size() % kDigitsPerColour != 0 || (colour_count != kPaletteColours && colour_count != 2 * kPaletteColours)) {
    throw TextError("expected 16 or 32 colours of two hex digits (32 or 64 characters), not " +
                        std::to_string(text.size()) + " characters",
                    text.size());
  }
  PaletteFile palette{GreyRamps(), colour_count};
  for (std::size_t colour = 0; colour < colour_count; ++colour) {
    const std::size_t at = colour * kDigitsPerColour;
    const int value = HexDigitValue(static_cast<std::uint8_t>(text[at])) << 4 |
                      HexDigitValue(static_cast<std::uint8_t>(text[at + 1]));
    palette.values[colour] = static_cast<std::uint8_t>(value & 0x3F);
    palette.colours[colour] = ConsoleColour(palette.values[colour]);
  }
  return palette;
}

}  // namespace plenthor::core
