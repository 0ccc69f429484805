// POSIX hands arguments over as bytes, already UTF-8, never translates line ends, and signals a closed pipe.
#include "runtime/command_line.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

namespace plenthor::runtime {

std::vector<std::string> Utf8Arguments(int argc, char** argv) { return {argv, argv + argc}; }

void UseBinaryStandardStreams() {}

void KeepRunningWhenOutputCloses() { std::signal(SIGPIPE, SIG_IGN); }

bool IsStandardOutput(const std::string& name) {
  struct stat named {};
  struct stat output {};
  if (name.empty() || ::stat(name.c_str(), &named) != 0 || ::fstat(STDOUT_FILENO, &output) != 0) return false;
  return named.st_dev == output.st_dev && named.st_ino == output.st_ino;
}

}  // namespace plenthor::runtime
