// A file's bytes seen in memory without a copy: for an input read through more than once, each
// pass costs no system call and no copy out of the system's cache.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace plenthor::runtime {

class FileMapping {
 public:
  // Maps the regular file `name` read-only, whole. Raises nothing: where the file cannot be mapped
  // (a pipe, an empty file, a file system that maps nothing), bytes() is empty and the caller
  // reads the file as before. On POSIX systems a file cut shorter by another program while it is
  // mapped reads as zeros from the cut on, and ThrowIfCut() then reports it; Windows refuses to
  // cut a mapped file.
  explicit FileMapping(const std::string& name);
  ~FileMapping();
  FileMapping(const FileMapping&) = delete;
  FileMapping& operator=(const FileMapping&) = delete;

  // True when the whole file is mapped and it is `size` bytes long, as the caller found it.
  bool Holds(std::uint64_t size) const noexcept { return data_ != nullptr && size_ == size; }
  std::span<const std::uint8_t> bytes() const noexcept {
    return {static_cast<const std::uint8_t*>(data_), static_cast<std::size_t>(size_)};
  }
  // Raises "Read beyond end of file", naming the file, when another program cut it short while
  // it was mapped: what bytes() gave since then is not the file's. Call it after each pass.
  void ThrowIfCut() const;

 private:
  std::string name_;
  int watch_ = -1;  // where the mapping is watched for a cut; -1 when not watched
  const void* data_ = nullptr;
  std::uint64_t size_ = 0;
};

}  // namespace plenthor::runtime
