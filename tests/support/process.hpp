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

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& working_folder);

// plenthor-cli of this build.
ProcessResult RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& working_folder);

}  // namespace plenthor::testing
