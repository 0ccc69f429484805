// Reading the data and section listings back into their bytes, to check what a listing really holds.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/listing_writer.hpp"

namespace plenthor::core {

// A listing's bytes in order, each with the offset of its "$" in the text, so that a fault found
// in the bytes later can be pointed at in the listing.
struct ListedBytes {
  std::vector<std::uint8_t> values;
  std::vector<std::size_t> offsets;
  // Where a fault that belongs to no single value is pointed at: the end label of a data listing,
  // the end of the text of a section listing.
  std::size_t end_offset = 0;
};

// The listings are read by their structure, so the label text need not be known: a data listing
// is a line ending in the start suffix ("_XTileData:" or "_XMapData:"), value lines, and a line
// ending in the end suffix; a section listing is value lines of 8 bytes between labels ending in
// "_Map_N:" and "Map_N_End:". A value line is "  .db " and "$XX" values separated by commas. Lines
// may end in LF as well as CR LF, hex digits may be either case, and empty lines may stand
// anywhere. Anything else raises TextError at the offset of the fault.
ListedBytes ReadDataListing(std::string_view text, DataListingKind kind);
ListedBytes ReadSectionListing(std::string_view text);

}  // namespace plenthor::core
