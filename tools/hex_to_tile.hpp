// The hex-to-tile converter and the raw plane compressor: the two halves of tile compression as files.
#pragma once

#include <string>

namespace plenthor::tools {

// Both outputs are named by appending to the whole input name, extension included.
std::string PlanarTileFileName(const std::string& input_file);
std::string CompressedPlaneFileName(const std::string& input_file);

// Replaces input + ".bin" with the planar rows of the hex text tile file, each row written as
// soon as it is packed: a character that is no hex digit leaves the rows before it on disk.
void HexToTile(const std::string& input_file);

// Replaces input + ".cbn" with the 4-plane RLE stream of the whole file; the output is only
// touched once the input has been read.
void FourCompression(const std::string& input_file);

}  // namespace plenthor::tools
