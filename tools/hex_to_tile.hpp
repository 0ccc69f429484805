// The hex-to-tile converter: hex text tiles to planar rows, as a file beside them.
#pragma once

#include <string>

namespace plenthor::tools {

// The output is named by appending to the whole input name, extension included.
std::string PlanarTileFileName(const std::string& input_file);

// Replaces input + ".bin" with the planar rows of the hex text tile file, written under a temporary
// name that takes the output's only once every row is packed: a character that is no hex digit, a
// failed read or write leaves an earlier output as it was. Refused before the input is read: an
// output that is the input, or one in a system folder.
void HexToTile(const std::string& input_file);

}  // namespace plenthor::tools
