// A file created for writing, buffered, with every write checked.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/native_file.hpp"

namespace plenthor::runtime {

class OutputFile {
 public:
  // Creates the file empty, or truncates an existing one; failures raise InOutError naming the file.
  explicit OutputFile(const std::string& name);
  // Opens `path` as `access` says, for a file written under a name it gets later: its errors name
  // `shown_name`, the name the user knows.
  OutputFile(const std::string& path, NativeFile::Access access, const std::string& shown_name);
  // Takes over a file already open for writing; its errors name `shown_name`.
  OutputFile(NativeFile file, const std::string& shown_name);
  // Flushes what was written so far; a failure here goes unreported, so callers Close().
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(std::span<const std::uint8_t> bytes);
  void Write(std::string_view text);
  // Little-endian, low byte first.
  void WriteWord(std::uint16_t word);
  // Flushes and closes; a failed write or close raises InOutError.
  void Close();

 private:
  void Flush();
  // Every write and close of the file goes through here, so each failure names it.
  template <typename Operation>
  void OnFile(Operation&& operation);

  std::string name_;
  NativeFile file_;
  std::vector<std::uint8_t> buffer_;
};

}  // namespace plenthor::runtime
