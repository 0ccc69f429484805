// Packs the tile file into planar rows, compresses them in 4 planes and lists the stream.
#include "app/tile_data_command.hpp"

#include <cstring>
#include <vector>

#include "common/file_streams.hpp"
#include "common/hex_tile_rows.hpp"
#include "core/large_buffer.hpp"
#include "core/listing_writer.hpp"
#include "core/plane_rle.hpp"

namespace plenthor::app {

// The packed rows are let go before the listing is written.
CompressedTiles CompressTileFile(const std::string& tile_file_name) {
  runtime::InputFile tile_file(tile_file_name);
  const std::uint64_t file_length = tile_file.Size();
  // Two pixels per byte; the bytes after the last whole row stay zero and are compressed too.
  std::vector<std::uint8_t> packed = core::LargeVector<std::uint8_t>(static_cast<std::size_t>(file_length / 2));
  std::size_t filled = 0;
  common::ReadPlanarRows(tile_file, common::HexTileRowCount(file_length), [&](std::span<const std::uint8_t> rows) {
    std::memcpy(packed.data() + filled, rows.data(), rows.size());
    filled += rows.size();
  });
  tile_file.Close();
  return {core::CompressPlanes(packed, core::kTilePlanes), packed.size()};
}

void WriteTileListing(runtime::OutputFile& listing, const std::string& label, const std::vector<std::uint8_t>& stream,
                      const core::ListingForm& form) {
  common::FileTextSink sink(listing);
  core::MemoryByteSource source(stream);
  core::WriteDataListing(sink, label, core::DataListingKind::Tile, source, stream.size(), form);
}

}  // namespace plenthor::app
