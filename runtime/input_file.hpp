// A file opened for reading only, read through a buffer with every step checked.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "runtime/growing_buffer.hpp"
#include "runtime/native_file.hpp"

namespace plenthor::runtime {

class InputFile {
 public:
  // Opens an existing file; a missing file, a folder or an empty name raise InOutError, a device
  // the "not a file or a pipe" error. A pipe is read to its end here, however many reads it takes,
  // into one buffer that every later read is served from; its length is what it gave. Every error
  // raised names the file.
  explicit InputFile(const std::string& name);
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // The name the file was opened by, as given.
  const std::string& name() const noexcept { return name_; }
  // Length in bytes when the file was opened (for a pipe, all it gave).
  std::uint64_t Size() const noexcept { return size_; }
  // True for a pipe or FIFO, whose bytes were all read when it was opened.
  bool IsPipe() const noexcept { return piped_; }

  void Seek(std::uint64_t offset);
  std::uint8_t ReadByte();
  // Two bytes, the first the low byte.
  std::uint16_t ReadWord();
  // Fills all of `bytes`; a file that ends first raises "Read beyond end of file".
  void Read(std::span<std::uint8_t> bytes);
  // Copies up to `bytes.size()` of the next bytes and returns how many: at least one for a
  // non-empty span. The file is read only when nothing is buffered, so a failure comes before any
  // byte of the call is taken.
  std::size_t ReadSome(std::span<std::uint8_t> bytes);
  // Bytes read ahead that ReadSome and ReadWord hand over without touching the file.
  std::size_t Buffered() const noexcept { return buffer_length_ - buffer_index_; }

  // Whole records, a batch at a time; `cut_short` marks the bytes of a record that a failed read
  // left incomplete, handed over just before that failure is raised.
  using RecordBatch = std::function<void(std::span<const std::uint8_t> bytes, bool cut_short)>;
  // Reads `count` records of `record_bytes` bytes each from the current position.
  void ReadRecords(std::uint64_t count, std::size_t record_bytes, const RecordBatch& take);
  std::vector<std::uint8_t> ReadAll();
  // Closes the file; a pipe's bytes are given back, so every later read raises "I/O error 103".
  void Close();

 private:
  // One checked read of up to `bytes.size()` bytes at `position`; returns how many, at least one.
  std::size_t ReadAt(std::uint64_t position, std::span<std::uint8_t> bytes);
  void Refill();
  void ReadPipeToEnd();
  // Makes all a pipe gave the buffered bytes, from offset 0.
  void BufferHeldBytes() noexcept;
  // Reads into `bytes` past the drained buffer, which stays empty; returns how many were read.
  std::size_t ReadPast(std::span<std::uint8_t> bytes);

  std::string name_;
  NativeFile file_;
  std::uint64_t size_ = 0;
  bool piped_ = false;
  GrowingBuffer pipe_bytes_;                // all a pipe gave; a file is read where it lies
  std::vector<std::uint8_t> read_ahead_;    // a file's bytes read ahead; empty for a pipe
  const std::uint8_t* buffer_ = nullptr;    // the buffered bytes: in read_ahead_, or a pipe's own
  std::uint64_t buffer_offset_ = 0;         // file offset of buffer_[0]
  std::size_t buffer_length_ = 0;
  std::size_t buffer_index_ = 0;
};

// The whole of a file or pipe, read and closed; a failure names the file.
std::vector<std::uint8_t> ReadWholeFile(const std::string& name);

}  // namespace plenthor::runtime
