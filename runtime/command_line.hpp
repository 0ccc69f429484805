// The program's arguments and standard streams, the same bytes on every platform.
#pragma once

#include <string>
#include <vector>

namespace plenthor::runtime {

// The arguments, program name first, as UTF-8 whatever the platform's own encoding of them.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Standard output and error pass bytes through unchanged: "\n" stays a single LF.
void UseBinaryStandardStreams();

// A reader of standard output that goes away (`| head`) must not end the process between two
// output files: writes to it then fail quietly instead of raising a signal.
void KeepRunningWhenOutputCloses();

// True when the name reaches what standard output is (/dev/stdout, /proc/self/fd/1, or the file or
// pipe it was redirected to): what a command writes there and the lines it prints would mix.
bool IsStandardOutput(const std::string& name);

}  // namespace plenthor::runtime
