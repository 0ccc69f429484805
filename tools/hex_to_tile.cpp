// Hex text to planar rows on disk, and any file to its 4-plane RLE stream.
#include "tools/hex_to_tile.hpp"

#include <algorithm>
#include <vector>

#include "common/hex_tile_rows.hpp"
#include "core/plane_rle.hpp"
#include "runtime/file_system.hpp"
#include "runtime/input_file.hpp"
#include "runtime/output_file.hpp"

namespace plenthor::tools {
namespace {
constexpr std::size_t kReadThroughBytes = 64 * 1024;
}

std::string PlanarTileFileName(const std::string& input_file) { return input_file + ".bin"; }
std::string CompressedPlaneFileName(const std::string& input_file) { return input_file + ".cbn"; }

void HexToTile(const std::string& input_file) {
  runtime::RequireDistinctOutput(input_file, PlanarTileFileName(input_file));
  runtime::InputFile tile_file(input_file);
  runtime::OutputFile planar = runtime::CreateReplacing(PlanarTileFileName(input_file));
  common::ReadPlanarRows(tile_file, common::HexTileRowCount(tile_file.Size()),
                      [&planar](std::span<const std::uint8_t> rows) { planar.Write(rows); });
  planar.Close();
  tile_file.Close();
}

// Neither the input nor the stream is held whole: the input is read through once before the
// output is touched, so an input that cannot be read leaves the output as it was, and then once
// for each plane as the stream goes to the file.
void FourCompression(const std::string& input_file) {
  runtime::RequireDistinctOutput(input_file, CompressedPlaneFileName(input_file));
  runtime::InputFile input(input_file);
  const std::uint64_t size = input.Size();
  const auto read = [&input](std::uint64_t offset, std::span<std::uint8_t> bytes) {
    input.Seek(offset);
    input.Read(bytes);
  };
  std::vector<std::uint8_t> chunk(kReadThroughBytes);
  for (std::uint64_t offset = 0; offset < size; offset += chunk.size()) {
    read(offset, std::span(chunk.data(), static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), size - offset))));
  }
  runtime::OutputFile output = runtime::CreateReplacing(CompressedPlaneFileName(input_file));
  core::CompressPlanes(size, read, core::kTilePlanes, [&output](std::span<const std::uint8_t> piece) { output.Write(piece); });
  output.Close();
  input.Close();
}

}  // namespace plenthor::tools
