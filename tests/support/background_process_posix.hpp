// A child process left running while the test acts on it (signals it, changes its files), then
// waited for.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/process.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::testing {

class BackgroundProcess {
 public:
  // Starts `program` in `working_folder` as a shell starts a command: the signals that end a
  // process have their default action whatever the test runner set.
  BackgroundProcess(const std::string& program, const std::vector<std::string>& arguments,
                    const std::filesystem::path& working_folder, const ProcessStreams& streams = {});
  // A child still running is killed and waited for: a test never leaves one behind.
  ~BackgroundProcess();
  BackgroundProcess(const BackgroundProcess&) = delete;
  BackgroundProcess& operator=(const BackgroundProcess&) = delete;

  void Signal(int signal_number);
  // Waits for the child to end; what it printed is in the result.
  ProcessResult Wait();

 private:
  TempFolder capture_;
  pid_t child_ = -1;
  bool streams_output_closed_ = false;
};

// Checks `condition` until it holds or `limit` has passed; true when it held. For conditions that
// another process brings about: the test goes on as soon as they hold.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::steady_clock::duration limit = std::chrono::seconds(60));

}  // namespace plenthor::testing
