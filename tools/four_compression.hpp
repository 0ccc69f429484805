// The raw plane compressor: any file to its 4-plane RLE stream, as a file beside it.
#pragma once

#include <string>

namespace plenthor::tools {

// The output is named by appending to the whole input name, extension included.
std::string CompressedPlaneFileName(const std::string& input_file);

// Replaces input + ".cbn" with the 4-plane RLE stream of the whole file, through a temporary file:
// an input that cannot be read to its end, or a write that fails, leaves the output as it was.
// Refused before the input is read: an output that is the input, or one in a system folder.
void FourCompression(const std::string& input_file);

}  // namespace plenthor::tools
