// One open file of the operating system, addressed by byte offsets; the platform files implement it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace plenthor::runtime {

class NativeFile {
 public:
  enum class Access {
    kRead,            // an existing file or pipe, read only; a folder or a device is refused
    kCreateTruncate,  // created, or an existing file truncated, write only
    kReadWrite,       // an existing file, read and write
    kReadWriteNew,    // created, or an existing file truncated, read and write
    kCreateNew,       // created write only; an existing file of that name is "I/O error 80"
  };

  NativeFile() = default;
  // Opens `name` (UTF-8); every failure raises InOutError with the platform's code.
  NativeFile(const std::string& name, Access access);
  // Closes quietly: a failure to close is reported only by Close().
  ~NativeFile();
  NativeFile(NativeFile&& other) noexcept;
  NativeFile& operator=(NativeFile&& other) noexcept;
  NativeFile(const NativeFile&) = delete;
  NativeFile& operator=(const NativeFile&) = delete;

  // A pipe has no length and no offsets: it is read in order with ReadNext, to its end.
  enum class Kind { kFile, kPipe };

  bool IsOpen() const noexcept;
  Kind kind() const noexcept { return kind_; }
  // Length in bytes now.
  std::uint64_t Size() const;
  // Reads up to `bytes.size()` bytes at `offset`; returns how many, 0 at the end of the file.
  std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes);
  // Reads up to `bytes.size()` of the next bytes; returns how many, 0 once the writer has finished.
  std::size_t ReadNext(std::span<std::uint8_t> bytes);
  // Writes all of `bytes` at the current position; a device that takes no more is "Disk full".
  void Write(std::span<const std::uint8_t> bytes);
  // Writes all of `bytes` at `offset`, growing the file if needed.
  void WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  // Gives this new file the permission bits, owner and group of the regular file `earlier` (links
  // followed), as far as the system lets this process; reports nothing. A file that replaces
  // another so keeps who may read and write it.
  void TakeOwnerAndModeOf(const std::string& earlier);
  // Closes; a failure raises InOutError. A closed file raises "I/O error 103".
  void Close();

 private:
  void RequireOpen() const;

  // A file descriptor or a Windows handle, as the platform's file keeps it; -1 when closed.
  std::intptr_t handle_ = -1;
  Kind kind_ = Kind::kFile;
};

}  // namespace plenthor::runtime
