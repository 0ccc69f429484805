// Four digits per entry, converted by table; an entry with a character that is no digit goes to
// HexToInt2 for its error.
#include "common/hex_map_entries.hpp"

#include "common/hex_text_fault.hpp"
#include "core/hex_digits.hpp"
#include "runtime/int_conversion.hpp"

namespace plenthor::common {

std::vector<std::uint16_t> ReadMapEntries(runtime::InputFile& map_file, std::size_t entry_count) {
  std::vector<std::uint16_t> entries;
  entries.reserve(entry_count);
  map_file.ReadRecords(entry_count, kDigitsPerEntry, [&](std::span<const std::uint8_t> text, bool cut_short) {
    // An entry is converted only once its four digits are read, so a failed read is the error.
    if (cut_short) return;
    for (std::size_t at = 0; at < text.size(); at += kDigitsPerEntry) {
      const int d0 = core::HexDigitValue(text[at]);
      const int d1 = core::HexDigitValue(text[at + 1]);
      const int d2 = core::HexDigitValue(text[at + 2]);
      const int d3 = core::HexDigitValue(text[at + 3]);
      if ((d0 | d1 | d2 | d3) < 0) {
        ConvertAt(map_file, entries.size() * kDigitsPerEntry + 1, [&] {
          runtime::HexToInt2(static_cast<char>(text[at]), static_cast<char>(text[at + 1]),
                             static_cast<char>(text[at + 2]), static_cast<char>(text[at + 3]));
        });
      }
      entries.push_back(static_cast<std::uint16_t>((d0 << 12) | (d1 << 8) | (d2 << 4) | d3));
    }
  });
  return entries;
}

}  // namespace plenthor::common
