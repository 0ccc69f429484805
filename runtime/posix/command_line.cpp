// POSIX hands arguments over as bytes, already UTF-8, and never translates line ends.
#include "runtime/command_line.hpp"

namespace plenthor::runtime {

std::vector<std::string> Utf8Arguments(int argc, char** argv) { return {argv, argv + argc}; }

void UseBinaryStandardStreams() {}

}  // namespace plenthor::runtime
