// The output that hex2tile and compress name after their input: checked before the input is read.
#pragma once

#include <string>

namespace plenthor::tools {

// Refuses an output that is the input, by name or through a link, and one that would be made in a
// system folder (/dev/stdin gives /dev/stdin.cbn): the error names the input and says why.
void RequireDerivedOutputAllowed(const std::string& input_file, const std::string& output_file);

}  // namespace plenthor::tools
