// Reading the data and section listings back into their bytes, to check what a listing really holds.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/listing_writer.hpp"

namespace plenthor::core {

// A listing's bytes in order, each with the offset of its value's text (its "$" in the original
// notation), so that a fault found in the bytes later can be pointed at in the listing.
struct ListedBytes {
  std::vector<std::uint8_t> values;
  std::vector<std::size_t> offsets;
  // Where a fault that belongs to no single value is pointed at: the end label of a data listing,
  // the end of the text of a section listing.
  std::size_t end_offset = 0;
  ListingSyntax syntax = ListingSyntax::Wla;  // the notation the text was read in
};

// The listings are read by their structure, in a syntax's notation, so the label text need not be
// known: a data listing is the notation's prologue line if it has one (or not, or the line that
// opens a section in its place, whose end line may then close the text), a line that is its start
// label of the start name ("_XTileData" or "_XMapData") with any label before it, value lines, and
// its end label of the end name; a section listing is the prologue, value lines of 8 bytes and
// labels of "_Map_N" and "Map_N_End" (and the line that closes a short last section, in C). A value
// line is the notation's start and values as the notation writes them, comma separated. Lines may
// end in LF as well as CR LF, hex digits may be either case, and empty lines may stand anywhere.
// Anything else raises TextError at the offset of the fault.
ListedBytes ReadDataListing(std::string_view text, DataListingKind kind, ListingSyntax syntax);
ListedBytes ReadSectionListing(std::string_view text, ListingSyntax syntax);

// The same in whichever syntax the listing is written, as encode wrote it in any: the first that
// reads it. A text in none raises the fault of the syntax that read furthest into it.
ListedBytes ReadDataListing(std::string_view text, DataListingKind kind);
ListedBytes ReadSectionListing(std::string_view text);

}  // namespace plenthor::core
