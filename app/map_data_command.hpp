// Map data compression: a hex text map to the compressed group listing (".cmtl") and the index listing (".cmp").
#pragma once

#include <string>

#include "common/message_sink.hpp"
#include "core/listing_syntax.hpp"

namespace plenthor::app {

inline constexpr const char* kDefaultMaxRam = "$D00";

struct MapDataRequest {
  std::string map_file;      // the Map Data field
  std::string label;         // the Label field, used unchanged
  std::string max_ram_text;  // the Ram Available field: decimal, or hex after "$"
  std::string base_path;     // names the listings
  core::ListingSyntax syntax = core::ListingSyntax::Wla;
};

std::string GroupListingName(const std::string& base_path);
std::string IndexListingName(const std::string& base_path);

// Adds the group counts (and a RAM warning) to `messages`, then writes both listings.
void CompressMapData(const MapDataRequest& request, common::MessageSink& messages);

}  // namespace plenthor::app
