// Checks on a command's file names that hold alike on every platform.
#include "runtime/file_system.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::runtime {

void RefuseDeviceInput(const std::string& input) {
  if (!IsDevice(input)) return;
  RuntimeError error(kNotFileOrPipeText);
  error.SetFileIfUnknown(input);
  throw error;
}

void RequireDistinctOutput(const std::string& input, const std::string& output) {
  // A missing input named like the output would be created by the output step, then read.
  if (SameFile(input, output) || SamePath(input, output)) {
    throw RuntimeError("The output file is the input file: " + output);
  }
}

}  // namespace plenthor::runtime
