// Four characters carry three bytes; '=' may only close the text.
#include "core/base64_text.hpp"

#include <array>

#include "core/text_error.hpp"

namespace plenthor::core {
namespace {

constexpr std::array<std::int8_t, 256> kValues = [] {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) values[static_cast<std::uint8_t>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return values;
}();

bool IsSpace(char character) { return character == ' ' || character == '\n' || character == '\r' || character == '\t'; }

}  // namespace

std::vector<std::uint8_t> DecodeBase64(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t bits = 0;
  int bit_count = 0;
  std::size_t characters = 0;
  std::size_t padding = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char character = text[at];
    if (IsSpace(character)) continue;
    if (character == '=') {
      ++padding;
      ++characters;
      if (padding > 2) throw TextError("base64: too much '=' padding", at);
      continue;
    }
    const int value = kValues[static_cast<std::uint8_t>(character)];
    if (value < 0) throw TextError("base64: a character outside the alphabet", at);
    if (padding > 0) throw TextError("base64: data after the '=' padding", at);
    bits = (bits << 6 | static_cast<std::uint32_t>(value)) & 0xFFFFFF;
    bit_count += 6;
    ++characters;
    if (bit_count >= 8) {
      bit_count -= 8;
      bytes.push_back(static_cast<std::uint8_t>(bits >> bit_count));
    }
  }
  if (characters % 4 != 0 || (padding > 0 && bit_count == 0)) {
    throw TextError("base64: the text ends in the middle of a group of four characters", text.size());
  }
  return bytes;
}

}  // namespace plenthor::core
