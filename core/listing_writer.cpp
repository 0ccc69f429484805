// Listing text: "$" and upper-case hex values, comma separated, lines ended by the sink.
#include "core/listing_writer.hpp"

#include <string>

namespace plenthor::core {
namespace {

constexpr std::uint64_t kDataValuesPerLine = 32;
constexpr std::uint64_t kSectionValuesPerLine = 8;
constexpr std::uint64_t kLinesPerSection = 6;
constexpr std::uint64_t kWordsPerLine = 32;
constexpr char kHexDigits[] = "0123456789ABCDEF";

constexpr std::string_view kBytePrefix = "  .db ";
constexpr std::string_view kWordPrefix = "  .dw ";

// "$" and the value's hex digits, with room for the comma that may follow.
struct FormattedValue {
  char text[6];
  std::size_t length;
};

FormattedValue FormatByte(std::uint8_t value) {
  return {{'$', kHexDigits[value >> 4], kHexDigits[value & 0xF], ','}, 3};
}

FormattedValue FormatWord(std::uint16_t value) {
  return {{'$', kHexDigits[value >> 12], kHexDigits[(value >> 8) & 0xF], kHexDigits[(value >> 4) & 0xF],
           kHexDigits[value & 0xF], ','},
          5};
}

// Each value is written as soon as it is taken, so a failing source leaves the listing's beginning.
void WriteValue(TextSink& out, const FormattedValue& value, bool comma_follows) {
  out.Write(std::string_view(value.text, value.length + (comma_follows ? 1 : 0)));
}

void WriteLabelLine(TextSink& out, std::string_view label, std::string_view suffix) {
  out.Write(label);
  out.Write(suffix);
  out.WriteLineEnd();
}

}  // namespace

void WriteDataListing(TextSink& out, std::string_view label, DataListingKind kind, ByteSource& source,
                      std::uint64_t count) {
  const bool tile = kind == DataListingKind::Tile;
  out.WriteLineEnd();
  WriteLabelLine(out, label, tile ? "_XTileData:" : "_XMapData:");
  for (std::uint64_t i = 0; i < count; ++i) {
    if (i % kDataValuesPerLine == 0) {
      out.WriteLineEnd();
      out.Write(kBytePrefix);
    }
    const bool line_goes_on = i % kDataValuesPerLine != kDataValuesPerLine - 1 && i + 1 < count;
    WriteValue(out, FormatByte(source.NextByte()), line_goes_on);
  }
  out.WriteLineEnd();
  out.Write(label);
  out.Write(tile ? "_XTileData_end:" : "_XMapData_end:");
}

void WriteSectionListing(TextSink& out, std::string_view label, ByteSource& source, std::uint64_t line_count) {
  for (std::uint64_t n = 0; n < line_count; ++n) {
    const std::string section = std::to_string(n / kLinesPerSection);
    if (n % kLinesPerSection == 0) {
      out.WriteLineEnd();
      WriteLabelLine(out, label, "_Map_" + section + ":");
      out.WriteLineEnd();
    }
    out.Write(kBytePrefix);
    for (std::uint64_t i = 0; i < kSectionValuesPerLine; ++i) {
      WriteValue(out, FormatByte(source.NextByte()), i + 1 < kSectionValuesPerLine);
    }
    out.WriteLineEnd();
    if (n % kLinesPerSection == kLinesPerSection - 1) {
      WriteLabelLine(out, label, "Map_" + section + "_End:");
      out.WriteLineEnd();
    }
  }
}

void WriteWordListing(TextSink& out, WordSource& source, std::uint64_t line_count) {
  for (std::uint64_t n = 0; n < line_count; ++n) {
    out.Write(kWordPrefix);
    for (std::uint64_t i = 0; i < kWordsPerLine; ++i) {
      WriteValue(out, FormatWord(source.NextWord()), i + 1 < kWordsPerLine);
    }
    out.WriteLineEnd();
  }
}

}  // namespace plenthor::core
