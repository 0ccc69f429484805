// Palette text to colours and back; digits are checked before the length so a stray line end is named as such.
#include "core/console_palette.hpp"

#include <string>

#include "core/hex_digits.hpp"
#include "core/text_error.hpp"

namespace plenthor::core {
namespace {

constexpr int kGreyStep = kChannelTop / (kPaletteColours - 1);

std::string NotADigit(char character) {
  const auto byte = static_cast<unsigned char>(character);
  if (byte > ' ' && byte < 0x7F) return std::string("'") + character + "' is not a hex digit";
  return std::string("byte $") + kUpperHexDigits[byte >> 4] + kUpperHexDigits[byte & 0xF] + " is not a hex digit";
}

std::string DigitsText(std::size_t digits) { return digits == 2 ? "two" : "four"; }

// Called on a length this system refuses: when the other system's palettes take it, say so.
std::string OtherSystemHint(std::size_t length, const ConsoleSystem& system) {
  const ConsoleSystem& other = system == kGameGear ? kMasterSystem : kGameGear;
  for (const std::size_t colours : {kPaletteColours, kColourCount}) {
    if (length == colours * other.HexDigits()) {
      return "; that is a " + std::string(other.title) + " palette of " + std::to_string(colours) +
             " colours (--system " + std::string(other.name) + ")";
    }
  }
  return {};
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

PaletteFile ReadPaletteText(std::string_view text, const ConsoleSystem& system) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (HexDigitValue(static_cast<std::uint8_t>(text[at])) < 0) throw TextError(NotADigit(text[at]), at);
  }
  const std::size_t digits = system.HexDigits();
  const std::size_t colour_count = text.size() / digits;
  if (text.size() % digits != 0 || (colour_count != kPaletteColours && colour_count != kColourCount)) {
    throw TextError("expected 16 or 32 colours of " + DigitsText(digits) + " hex digits (" +
                        std::to_string(kPaletteColours * digits) + " or " +
                        std::to_string(kColourCount * digits) + " characters), not " +
                        std::to_string(text.size()) + " characters" + OtherSystemHint(text.size(), system),
                    text.size());
  }
  PaletteFile palette{GreyRamps(), colour_count};
  for (std::size_t colour = 0; colour < colour_count; ++colour) {
    int value = 0;
    for (std::size_t digit = 0; digit < digits; ++digit) {
      value = value << 4 | HexDigitValue(static_cast<std::uint8_t>(text[colour * digits + digit]));
    }
    palette.values[colour] = static_cast<ColourValue>(value & (system.ValueCount() - 1));
    palette.colours[colour] = ConsoleColour(palette.values[colour], system);
  }
  return palette;
}

std::string PaletteText(std::span<const ColourValue> values, const ConsoleSystem& system) {
  std::string text;
  text.reserve(values.size() * system.HexDigits());
  for (const ColourValue value : values) {
    for (std::size_t digit = system.HexDigits(); digit-- > 0;) text += kUpperHexDigits[(value >> (4 * digit)) & 0xF];
  }
  return text;
}

std::vector<std::uint8_t> ColourRamBytes(std::span<const ColourValue> values, const ConsoleSystem& system) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(values.size() * system.colour_bytes);
  for (const ColourValue value : values) {
    for (std::size_t byte = 0; byte < system.colour_bytes; ++byte) {
      bytes.push_back(static_cast<std::uint8_t>(value >> (8 * byte)));
    }
  }
  return bytes;
}

}  // namespace plenthor::core
