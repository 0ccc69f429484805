// Runs a program as a child process and captures what it prints and how it ends.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace plenthor::testing {

struct ProcessResult {
  int exit_status = -1;  // -1 when the process ended by a signal
  int signal = 0;
  std::string out;
  std::string err;
};

// How the child's standard streams are connected; by default input is empty and output captured.
struct ProcessStreams {
  std::string input;          // given to the child through a pipe (keep it under 64 KiB)
  bool input_is_pipe = false;  // otherwise standard input is the null device
  bool output_closed = false;  // standard output is a pipe whose reader has gone; `out` stays empty
  // POSIX: signals the child starts with ignored, as nohup starts a command with SIGHUP ignored.
  std::vector<int> ignored_signals;
};

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& working_folder, const ProcessStreams& streams = {});

// The path of plenthor-cli of this build.
std::string CliPath();

// plenthor-cli of this build.
ProcessResult RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& working_folder,
                     const ProcessStreams& streams = {});

}  // namespace plenthor::testing
