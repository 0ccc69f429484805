// An output file replaced whole or not at all: written under a temporary name beside it, then
// renamed over it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "runtime/output_file.hpp"

namespace plenthor::runtime {

class ReplacingOutput {
 public:
  // Creates a new temporary file (".NAME.XXXXXX") in the output's folder. An output that exists
  // and is no regular file (a device, a pipe or FIFO, /dev/stdout) is opened and written where it
  // is instead. Every error raised names `name`.
  explicit ReplacingOutput(const std::string& name);
  // Without Commit(), the temporary file is deleted: an earlier file of the output's name keeps
  // its bytes, and nothing is left beside it.
  ~ReplacingOutput();
  ReplacingOutput(const ReplacingOutput&) = delete;
  ReplacingOutput& operator=(const ReplacingOutput&) = delete;

  const std::string& name() const noexcept { return name_; }
  void Write(std::span<const std::uint8_t> bytes);
  // Closes the file and renames it over the output, which then is a new file even where the name
  // was a link; a failed write, close or rename raises an error naming the output.
  void Commit();

 private:
  std::string name_;
  std::string temporary_;  // empty when the output is written where it is
  std::optional<OutputFile> file_;
  bool committed_ = false;
};

}  // namespace plenthor::runtime
