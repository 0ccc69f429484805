// Hex text to planar rows on disk, and any file to its 4-plane RLE stream.
#include "tools/hex_to_tile.hpp"

#include <vector>

#include "app/hex_tile_rows.hpp"
#include "core/plane_rle.hpp"
#include "runtime/input_file.hpp"
#include "runtime/output_file.hpp"

namespace plenthor::tools {
namespace {
constexpr std::size_t kTilePlanes = 4;
}

std::string PlanarTileFileName(const std::string& input_file) { return input_file + ".bin"; }
std::string CompressedPlaneFileName(const std::string& input_file) { return input_file + ".cbn"; }

void HexToTile(const std::string& input_file) {
  runtime::InputFile tile_file(input_file);
  runtime::OutputFile planar = runtime::CreateReplacing(PlanarTileFileName(input_file));
  const std::uint64_t rows = app::HexTileRowCount(tile_file.Size());
  for (std::uint64_t row = 0; row < rows; ++row) planar.Write(app::ReadPlanarRow(tile_file));
  planar.Close();
  tile_file.Close();
}

void FourCompression(const std::string& input_file) {
  runtime::InputFile input(input_file);
  const std::vector<std::uint8_t> bytes = input.ReadAll();
  input.Close();
  const std::vector<std::uint8_t> stream = core::CompressPlanes(bytes, kTilePlanes);
  runtime::OutputFile output = runtime::CreateReplacing(CompressedPlaneFileName(input_file));
  output.Write(stream);
  output.Close();
}

}  // namespace plenthor::tools
