// A file of fixed-size records opened for reading and writing, shared with other processes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "runtime/native_file.hpp"

namespace plenthor::runtime {

class RecordFile {
 public:
  explicit RecordFile(std::size_t record_bytes) : record_bytes_(record_bytes) {}
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens an existing file for reading and writing; failures raise InOutError and leave it closed.
  void OpenExisting(const std::string& name);
  // Creates the file empty and keeps it open for reading and writing.
  void Create(const std::string& name);

  // Reads record `index` whole; a file that ends first raises "Read beyond end of file".
  // A closed file raises code 103.
  void ReadRecord(std::uint64_t index, std::span<std::uint8_t> record);
  // Writes record `index`, growing the file if needed; bytes after the record stay as they were.
  void WriteRecord(std::uint64_t index, std::span<const std::uint8_t> record);
  void Close();

 private:
  void Open(const std::string& name, NativeFile::Access access);

  std::size_t record_bytes_;
  NativeFile file_;
};

}  // namespace plenthor::runtime
