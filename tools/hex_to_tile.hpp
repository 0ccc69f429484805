// The hex-to-tile converter: hex text tiles to planar rows, as a file beside them.
#pragma once

#include <string>

namespace plenthor::tools {

// The output is named by appending to the whole input name, extension included.
std::string PlanarTileFileName(const std::string& input_file);

// Replaces input + ".bin" with the planar rows of the hex text tile file, each row written as
// soon as it is packed: a character that is no hex digit leaves the rows before it on disk.
void HexToTile(const std::string& input_file);

}  // namespace plenthor::tools
