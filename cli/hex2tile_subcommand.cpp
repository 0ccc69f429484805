// plenthor-cli hex2tile: a hex text tile file to its uncompressed planar rows in INPUT.bin.
#include "cli/single_input_subcommand.hpp"
#include "tools/hex_to_tile.hpp"

namespace plenthor::cli {

Subcommand SetupHexToTile(CLI::App& app) {
  return SetupSingleInput(app, "hex2tile", "Pack a hex text tile file into planar rows in INPUT.bin",
                          "Hex text tile file, one digit per pixel", tools::HexToTile);
}

}  // namespace plenthor::cli
