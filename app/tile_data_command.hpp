// Tile data compression: a hex text tile file to the compressed stream the tile listing (".ctil") lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/output_file.hpp"

#include "core/listing_writer.hpp"

namespace plenthor::app {

// The tile file's planar rows compressed in 4 planes (what the tile listing lists), and how many
// bytes of rows they hold.
struct CompressedTiles {
  std::vector<std::uint8_t> stream;
  std::size_t row_bytes = 0;
};
CompressedTiles CompressTileFile(const std::string& tile_file);

// The data listing of a compressed tile stream.
void WriteTileListing(runtime::OutputFile& listing, const std::string& label, const std::vector<std::uint8_t>& stream,
                      const core::ListingForm& form);

}  // namespace plenthor::app
