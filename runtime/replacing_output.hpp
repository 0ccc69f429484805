// An output file replaced whole or not at all: written under a temporary name beside it, then
// renamed over it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/output_file.hpp"
#include "runtime/temporary_files.hpp"

namespace plenthor::runtime {

class ReplacingOutput {
 public:
  // Creates a new temporary file (".NAME.XXXXXX", NAME cut short where the file system needs) in
  // the output's folder, with the permission bits, owner and group of a file it will replace (the
  // owner only where the system allows). A signal that ends the process removes it. An output that exists
  // and is no regular file (a device, a pipe or FIFO, /dev/stdout) is opened and written where it
  // is instead. Every error raised names `name`.
  explicit ReplacingOutput(const std::string& name);
  // Without Commit(), the temporary file is deleted: an earlier file of the output's name keeps
  // its bytes, and nothing is left beside it.
  ~ReplacingOutput();
  ReplacingOutput(const ReplacingOutput&) = delete;
  ReplacingOutput& operator=(const ReplacingOutput&) = delete;

  const std::string& name() const noexcept { return name_; }
  // The file being written, for writers that take an OutputFile (text sinks); its errors name the
  // output.
  OutputFile& file() { return *file_; }
  void Write(std::span<const std::uint8_t> bytes);
  // Flushes and closes the temporary file without renaming it: a command with several outputs
  // finishes all of them before the first takes its name. A failure raises an error naming the
  // output and leaves the temporary file to the destructor.
  void Finish();
  // Finishes the file when not yet finished and renames it over the output, which then is a new
  // file even where the name was a link; a failed write, close or rename raises an error naming the
  // output.
  void Commit();

 private:
  std::string name_;
  std::string temporary_;  // empty when the output is written where it is
  std::optional<OutputFile> file_;
  LiveTemporary live_;
  bool committed_ = false;
};

// The outputs of one command, replaced together: each is written under its temporary name, and
// only when every one is finished do they take their names. A failure before that leaves every
// earlier output as it was.
class ReplacingOutputs {
 public:
  // Starts the next output; the reference stays valid as long as this object.
  ReplacingOutput& Add(const std::string& name);
  // Finishes every output, then renames each over its name.
  void Commit();

 private:
  std::vector<std::unique_ptr<ReplacingOutput>> outputs_;
};

}  // namespace plenthor::runtime
