// POSIX hands arguments over as bytes, already UTF-8, never translates line ends, and signals a closed pipe.
#include "runtime/command_line.hpp"

#include <csignal>

namespace plenthor::runtime {

std::vector<std::string> Utf8Arguments(int argc, char** argv) { return {argv, argv + argc}; }

void UseBinaryStandardStreams() {}


void KeepRunningWhenOutputCloses() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace plenthor::runtime
