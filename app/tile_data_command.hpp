// Tile data compression: a hex text tile file to the compressed tile listing (base path + ".ctil").
#pragma once

#include <string>

#include "core/listing_syntax.hpp"

namespace plenthor::app {

struct TileDataRequest {
  std::string tile_file;  // the Tile Data field
  std::string label;      // the Label field, used unchanged
  std::string base_path;  // names the listing
  core::ListingSyntax syntax = core::ListingSyntax::Wla;
};

std::string TileListingName(const std::string& base_path);

// Does nothing for an empty tile file name; adds no message.
void CompressTileData(const TileDataRequest& request);

}  // namespace plenthor::app
