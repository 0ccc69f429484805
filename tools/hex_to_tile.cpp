// Hex text to planar rows on disk.
#include "tools/hex_to_tile.hpp"

#include "common/hex_tile_rows.hpp"
#include "runtime/file_system.hpp"
#include "runtime/input_file.hpp"
#include "runtime/output_file.hpp"

namespace plenthor::tools {

std::string PlanarTileFileName(const std::string& input_file) { return input_file + ".bin"; }

void HexToTile(const std::string& input_file) {
  runtime::RequireDistinctOutput(input_file, PlanarTileFileName(input_file));
  runtime::InputFile tile_file(input_file);
  runtime::OutputFile planar = runtime::CreateReplacing(PlanarTileFileName(input_file));
  common::ReadPlanarRows(tile_file, common::HexTileRowCount(tile_file.Size()),
                      [&planar](std::span<const std::uint8_t> rows) { planar.Write(rows); });
  planar.Close();
  tile_file.Close();
}

}  // namespace plenthor::tools
