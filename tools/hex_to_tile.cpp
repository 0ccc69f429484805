// Hex text to planar rows on disk, replacing the earlier file only once every row is packed.
#include "tools/hex_to_tile.hpp"

#include "common/hex_tile_rows.hpp"
#include "runtime/input_file.hpp"
#include "runtime/replacing_output.hpp"
#include "tools/derived_output.hpp"

namespace plenthor::tools {

std::string PlanarTileFileName(const std::string& input_file) { return input_file + ".bin"; }

void HexToTile(const std::string& input_file) {
  RequireDerivedOutputAllowed(input_file, PlanarTileFileName(input_file));
  runtime::InputFile tile_file(input_file);
  runtime::ReplacingOutput planar(PlanarTileFileName(input_file));
  common::ReadPlanarRows(tile_file, common::HexTileRowCount(tile_file.Size()),
                         [&planar](std::span<const std::uint8_t> rows) { planar.Write(rows); });
  planar.Commit();
  tile_file.Close();
}

}  // namespace plenthor::tools
