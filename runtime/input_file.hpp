// A file opened for reading only, read through a buffer with every step checked.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace plenthor::runtime {

class InputFile {
 public:
  // Opens an existing file; a missing file, a folder or an empty name raise InOutError.
  explicit InputFile(const std::string& name);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Length in bytes when the file was opened.
  std::uint64_t Size() const noexcept { return size_; }

  void Seek(std::uint64_t offset);
  std::uint8_t ReadByte();
  // Two bytes, the first the low byte.
  std::uint16_t ReadWord();
  // Fills all of `bytes`; a file that ends first raises "Read beyond end of file".
  void Read(std::span<std::uint8_t> bytes);
  std::vector<std::uint8_t> ReadAll();
  void Close();

 private:
  void Refill();

  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::uint64_t buffer_offset_ = 0;  // file offset of buffer_[0]
  std::size_t buffer_length_ = 0;
  std::size_t buffer_index_ = 0;
  std::vector<std::uint8_t> buffer_;
};

}  // namespace plenthor::runtime
