// Map data compression: a hex text map to the compressed group listing (".cmtl") and the index listing (".cmp").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/message_sink.hpp"
#include "core/listing_writer.hpp"
#include "runtime/replacing_output.hpp"

namespace plenthor::app {

inline constexpr const char* kDefaultMaxRam = "$D00";

struct MapDataRequest {
  std::string map_file;      // the Map Data field
  std::string label;         // the Label field, used unchanged
  std::string max_ram_text;  // the Ram Available field: decimal, or hex after "$"
  std::string base_path;     // names the listings
  core::ListingSyntax syntax = core::ListingSyntax::Wla;
};

// What the two map listings list.
struct MapListings {
  std::vector<std::uint8_t> group_stream;  // the unique groups compressed in 2 planes
  std::vector<std::uint8_t> group_index;   // one byte per group of the map
  std::size_t unique_group_count = 0;
};

// Reads and de-duplicates the map, adding the group counts (and a RAM warning) to `messages`; a map
// of the wrong shape or with more unique groups than a byte indexes raises an error naming it.
MapListings CompressMapFile(const MapDataRequest& request, common::MessageSink& messages);

// Writes the group listing and the index listing into the two outputs, which the caller commits.
void WriteMapListings(runtime::ReplacingOutput& group_listing, runtime::ReplacingOutput& index_listing,
                      const std::string& label, const MapListings& listings, const core::ListingForm& form);

// Adds the group counts (and a RAM warning) to `messages`, then writes both listings, which replace
// the earlier ones together once both are whole.
void CompressMapData(const MapDataRequest& request, common::MessageSink& messages);

}  // namespace plenthor::app
