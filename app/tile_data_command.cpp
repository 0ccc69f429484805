// Packs the tile file into planar rows, compresses them in 4 planes and lists the stream.
#include "app/tile_data_command.hpp"

#include <algorithm>
#include <vector>

#include "app/file_streams.hpp"
#include "app/hex_tile_rows.hpp"
#include "core/listing_writer.hpp"
#include "core/plane_rle.hpp"

namespace plenthor::app {
namespace {
constexpr std::size_t kTilePlanes = 4;
}

std::string TileListingName(const std::string& base_path) { return base_path + ".ctil"; }

void CompressTileData(const TileDataRequest& request) {
  if (request.tile_file.empty()) return;

  runtime::InputFile tile_file(request.tile_file);
  const std::uint64_t file_length = tile_file.Size();
  // Two pixels per byte; the bytes after the last whole row stay zero and are compressed too.
  std::vector<std::uint8_t> packed(static_cast<std::size_t>(file_length / 2), 0);
  const std::uint64_t rows = HexTileRowCount(file_length);
  for (std::uint64_t row = 0; row < rows; ++row) {
    const core::PlanarRow planar = ReadPlanarRow(tile_file);
    std::copy(planar.begin(), planar.end(), packed.begin() + static_cast<std::ptrdiff_t>(row * planar.size()));
  }
  tile_file.Close();

  const std::vector<std::uint8_t> stream = core::CompressPlanes(packed, kTilePlanes);
  runtime::OutputFile listing = runtime::CreateReplacing(TileListingName(request.base_path));
  FileTextSink sink(listing);
  core::MemoryByteSource source(stream);
  core::WriteDataListing(sink, request.label, core::DataListingKind::Tile, source, stream.size());
  listing.Close();
}

}  // namespace plenthor::app
