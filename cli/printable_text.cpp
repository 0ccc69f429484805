// A CR would move the cursor back over the start of a message, a NUL cut it short.
#include "cli/printable_text.hpp"

#include <cstdint>

#include "core/hex_digits.hpp"

namespace plenthor::cli {
namespace {

void AppendEscaped(std::string& out, std::uint8_t byte) {
  switch (byte) {
    case '\r': out += "\\r"; return;
    case '\n': out += "\\n"; return;
    case '\t': out += "\\t"; return;
    default: break;
  }
  out += "\\x";
  out += core::kUpperHexDigits[byte >> 4];
  out += core::kUpperHexDigits[byte & 0xF];
}

// Characters a terminal shows as nothing or that reorder what follows: a byte order mark at the start
// of a file, zero-width spaces and joiners, direction marks and overrides, line and paragraph breaks.
bool IsInvisible(std::uint32_t code) {
  return code == 0xFEFF || (code >= 0x200B && code <= 0x200F) || (code >= 0x2028 && code <= 0x202E) ||
         (code >= 0x2060 && code <= 0x206F) || (code >= 0xFFF9 && code <= 0xFFFB);
}

// Length of the well-formed UTF-8 sequence at text[at] that encodes a printable character of two
// bytes or more, or 0 when there is none (a stray byte, an overlong form, a surrogate, a C1 control,
// an invisible character).
std::size_t PrintableSequence(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool well_formed = code >= kSmallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
  return well_formed && code >= 0xA0 && !IsInvisible(code) ? length : 0;
}

}  // namespace

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<std::uint8_t>(text[at]);
    if (byte >= 0x20 && byte < 0x7F) {
      out += static_cast<char>(byte);
      ++at;
      continue;
    }
    const std::size_t length = byte >= 0x80 ? PrintableSequence(text, at) : 0;
    if (length == 0) {
      AppendEscaped(out, byte);
      ++at;
      continue;
    }
    out.append(text.substr(at, length));
    at += length;
  }
  return out;
}

}  // namespace plenthor::cli
