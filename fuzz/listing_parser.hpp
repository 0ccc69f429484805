// A strict reader of the three listing layouts, written apart from the writer, to check it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plenthor::fuzz {

// Consumes `expected` from the front of `text`, or fails.
inline bool Take(std::string_view& text, std::string_view expected) {
  if (text.substr(0, expected.size()) != expected) return false;
  text.remove_prefix(expected.size());
  return true;
}

inline int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;  // lower case never appears in a listing
}

// "$" and exactly `digits` upper-case hex digits.
inline std::optional<unsigned> TakeValue(std::string_view& text, int digits) {
  if (!Take(text, "$") || text.size() < static_cast<std::size_t>(digits)) return std::nullopt;
  unsigned value = 0;
  for (int i = 0; i < digits; ++i) {
    const int digit = HexDigit(text[static_cast<std::size_t>(i)]);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  text.remove_prefix(static_cast<std::size_t>(digits));
  return value;
}

// `prefix` then `count` comma-separated values; no comma after the last.
inline bool TakeValueLine(std::string_view& text, std::string_view prefix, std::size_t count, int digits,
                          std::vector<unsigned>& values) {
  if (!Take(text, prefix)) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0 && !Take(text, ",")) return false;
    const std::optional<unsigned> value = TakeValue(text, digits);
    if (!value) return false;
    values.push_back(*value);
  }
  return true;
}

// The bytes of a data listing with the given label and suffixes, or nullopt if malformed.
inline std::optional<std::vector<unsigned>> ParseDataListing(std::string_view text, const std::string& label,
                                                             std::string_view start, std::string_view end) {
  // The label may hold anything, listing text included: take both labels off before the values.
  if (!Take(text, "\r\n") || !Take(text, label) || !Take(text, start) || !Take(text, "\r\n")) return std::nullopt;
  const std::string closing = "\r\n" + label + std::string(end);
  if (text.size() < closing.size() || text.substr(text.size() - closing.size()) != closing) return std::nullopt;
  text.remove_suffix(closing.size());

  std::vector<unsigned> values;
  while (!text.empty()) {
    if (!Take(text, "\r\n")) return std::nullopt;
    const std::size_t line_end = std::min(text.find("\r\n"), text.size());
    std::string_view line = text.substr(0, line_end);
    text.remove_prefix(line_end);
    const std::size_t count = (line.size() + 1) / 4 - 1;  // "  .db " then "$XX," per value, no last comma
    const bool last_line = text.empty();
    if (count == 0 || count > 32 || (!last_line && count != 32)) return std::nullopt;
    if (!TakeValueLine(line, "  .db ", count, 2, values) || !line.empty()) return std::nullopt;
  }
  return values;
}

// The bytes of a section listing of `lines` lines, or nullopt if malformed.
inline std::optional<std::vector<unsigned>> ParseSectionListing(std::string_view text, const std::string& label,
                                                                std::size_t lines) {
  std::vector<unsigned> values;
  for (std::size_t n = 0; n < lines; ++n) {
    const std::string section = std::to_string(n / 6);
    if (n % 6 == 0 && !(Take(text, "\r\n") && Take(text, label) && Take(text, "_Map_" + section + ":\r\n\r\n"))) {
      return std::nullopt;
    }
    if (!TakeValueLine(text, "  .db ", 8, 2, values) || !Take(text, "\r\n")) return std::nullopt;
    if (n % 6 == 5 && !(Take(text, label) && Take(text, "Map_" + section + "_End:\r\n\r\n"))) return std::nullopt;
  }
  if (!text.empty()) return std::nullopt;
  return values;
}

// The words of a word listing of `lines` lines, or nullopt if malformed.
inline std::optional<std::vector<unsigned>> ParseWordListing(std::string_view text, std::size_t lines) {
  std::vector<unsigned> values;
  for (std::size_t n = 0; n < lines; ++n) {
    if (!TakeValueLine(text, "  .dw ", 32, 4, values) || !Take(text, "\r\n")) return std::nullopt;
  }
  if (!text.empty()) return std::nullopt;
  return values;
}

}  // namespace plenthor::fuzz
