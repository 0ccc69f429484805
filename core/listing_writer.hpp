// The three assembler listing layouts: data listing, section listing and word listing.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/text_sink.hpp"
#include "core/value_source.hpp"

namespace plenthor::core {

enum class DataListingKind { Tile, Map };

// A section listing's value lines hold this many bytes each.
inline constexpr std::size_t kSectionValuesPerLine = 8;

// What a data listing's start and end labels add to the label text: "_XTileData:" and
// "_XTileData_end:", or "_XMapData:" and "_XMapData_end:".
constexpr std::string_view DataStartSuffix(DataListingKind kind) {
  return kind == DataListingKind::Tile ? "_XTileData:" : "_XMapData:";
}
constexpr std::string_view DataEndSuffix(DataListingKind kind) {
  return kind == DataListingKind::Tile ? "_XTileData_end:" : "_XMapData_end:";
}

// An empty line, the start label, the bytes in lines of 32, the end label without a line end.
void WriteDataListing(TextSink& out, std::string_view label, DataListingKind kind, ByteSource& source,
                      std::uint64_t count);

// `line_count` lines of 8 bytes in sections of 6 lines, each framed by numbered labels.
void WriteSectionListing(TextSink& out, std::string_view label, ByteSource& source, std::uint64_t line_count);

// `line_count` lines of 32 words, no labels.
void WriteWordListing(TextSink& out, WordSource& source, std::uint64_t line_count);

}  // namespace plenthor::core
