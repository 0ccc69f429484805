// Map data compression: a hex text map to what the group listing (".cmtl") and the index listing (".cmp") list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/message_sink.hpp"
#include "core/listing_writer.hpp"
#include "runtime/replacing_output.hpp"

namespace plenthor::app {

inline constexpr const char* kDefaultMaxRam = "$D00";

// The Ram Available text as bytes: decimal, or hex after "$", as StrToInt reads it; any other text
// raises its ConvertError. Encode reads it before anything else; the command line checks it as it
// takes the option.
std::int32_t RamBudget(const std::string& max_ram_text);

// What the two map listings list.
struct MapListings {
  std::vector<std::uint8_t> group_stream;  // the unique groups compressed in 2 planes
  std::vector<std::uint8_t> group_index;   // one byte per group of the map
  std::size_t unique_group_count = 0;
};

// Reads and de-duplicates the map, adding the group counts (and a warning when the unique groups
// take more than `ram_budget` bytes) to `messages`; a map of the wrong shape or with more unique
// groups than a byte indexes raises an error naming it.
MapListings CompressMapFile(const std::string& map_file, std::int32_t ram_budget, common::MessageSink& messages);

// Writes the group listing and the index listing into the two outputs, which the caller commits.
void WriteMapListings(runtime::ReplacingOutput& group_listing, runtime::ReplacingOutput& index_listing,
                      const std::string& label, const MapListings& listings, const core::ListingForm& form);

}  // namespace plenthor::app
