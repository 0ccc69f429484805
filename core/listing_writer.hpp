// The three assembler listing layouts: data listing, section listing and word listing.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/listing_syntax.hpp"
#include "core/text_sink.hpp"
#include "core/value_source.hpp"

namespace plenthor::core {

enum class DataListingKind { Tile, Map, Palette };

// How many values each layout puts on a line: bytes on a data listing's lines (the last line may
// hold fewer) and on a section listing's, words on a word listing's. A section holds 6 lines.
inline constexpr std::size_t kDataValuesPerLine = 32;
inline constexpr std::size_t kSectionValuesPerLine = 8;
inline constexpr std::uint64_t kLinesPerSection = 6;
inline constexpr std::size_t kWordValuesPerLine = 32;

// What a data listing's start and end labels add to the label text: "_XTileData:" and
// "_XTileData_end:", "_XMapData:" and "_XMapData_end:", or "_Palette:" and "_Palette_end:"; the
// names are those without the colon.
constexpr std::string_view DataStartSuffix(DataListingKind kind) {
  switch (kind) {
    case DataListingKind::Tile:
      return "_XTileData:";
    case DataListingKind::Map:
      return "_XMapData:";
    case DataListingKind::Palette:
      break;
  }
  return "_Palette:";
}
constexpr std::string_view DataEndSuffix(DataListingKind kind) {
  switch (kind) {
    case DataListingKind::Tile:
      return "_XTileData_end:";
    case DataListingKind::Map:
      return "_XMapData_end:";
    case DataListingKind::Palette:
      break;
  }
  return "_Palette_end:";
}
constexpr std::string_view DataStartName(DataListingKind kind) {
  const std::string_view suffix = DataStartSuffix(kind);
  return suffix.substr(0, suffix.size() - 1);
}
constexpr std::string_view DataEndName(DataListingKind kind) {
  const std::string_view suffix = DataEndSuffix(kind);
  return suffix.substr(0, suffix.size() - 1);
}

// What a section listing's labels add to the label text around the section number N:
// "_Map_N" opens section N and "Map_N_End" closes it.
struct SectionLabelPieces {
  std::string_view start_before;
  std::string_view end_before;
  std::string_view end_after;
};
inline constexpr SectionLabelPieces kSectionLabel = {"_Map_", "Map_", "_End"};
// What the label text takes to name a section listing as a whole, as a section of its own does.
inline constexpr std::string_view kSectionListingName = "_Map";

// How a data or section listing is written: in a syntax's notation and, when `section` is not
// empty, with its bytes in that section (only in a syntax that has sections, a name that
// IsSectionName takes). Made from a syntax alone, it is that syntax's listing as it always was.
struct ListingForm {
  ListingForm(ListingSyntax syntax_in = ListingSyntax::Wla, std::string_view section_in = {})
      : syntax(syntax_in), section(section_in) {}
  ListingSyntax syntax;
  std::string_view section;
};

// Each writer is given the number of values to list, and the data and section listings the syntax
// they are written in; the values on each line are the same in all. A data listing lists them all; the other two
// list only whole lines, so the values after the last whole line are never asked of the source.

// An empty line, the start label, the `byte_count` bytes in lines of 32, the end label; in the
// notations that leave it so, a tile or map listing outside a section ends without a line end.
void WriteDataListing(TextSink& out, std::string_view label, DataListingKind kind, ByteSource& source,
                      std::uint64_t byte_count, const ListingForm& form = {});

// Lines of 8 of the `byte_count` bytes in sections of 6 lines, each framed by numbered labels.
void WriteSectionListing(TextSink& out, std::string_view label, ByteSource& source, std::uint64_t byte_count,
                         const ListingForm& form = {});

// Lines of 32 of the `word_count` words, no labels.
void WriteWordListing(TextSink& out, WordSource& source, std::uint64_t word_count);

}  // namespace plenthor::core
