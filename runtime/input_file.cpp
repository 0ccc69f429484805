// Checked, buffered reading of input files.
#include "runtime/input_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "runtime/runtime_error.hpp"

namespace plenthor::runtime {
namespace {
constexpr std::size_t kBufferBytes = 1 << 16;
}

InputFile::InputFile(const std::string& name) : buffer_(kBufferBytes) {
  if (name.empty()) throw InOutError(io_code::kFileNotFound);
  fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) ThrowFromErrno(errno);
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode)) {
    const int error_number = S_ISDIR(info.st_mode) ? EISDIR : errno;
    ::close(fd_);
    fd_ = -1;
    ThrowFromErrno(error_number);
  }
  size_ = static_cast<std::uint64_t>(info.st_size);
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

void InputFile::Seek(std::uint64_t offset) {
  if (fd_ < 0) throw InOutError(io_code::kFileNotOpen);
  if (offset >= buffer_offset_ && offset <= buffer_offset_ + buffer_length_) {
    buffer_index_ = static_cast<std::size_t>(offset - buffer_offset_);
    return;
  }
  buffer_offset_ = offset;
  buffer_length_ = 0;
  buffer_index_ = 0;
}

void InputFile::Refill() {
  if (fd_ < 0) throw InOutError(io_code::kFileNotOpen);
  buffer_offset_ += buffer_length_;
  buffer_index_ = 0;
  buffer_length_ = 0;
  ssize_t got = 0;
  do {
    got = ::pread(fd_, buffer_.data(), buffer_.size(), static_cast<off_t>(buffer_offset_));
  } while (got < 0 && errno == EINTR);
  if (got < 0) ThrowFromErrno(errno);
  if (got == 0) throw InOutError(io_code::kReadBeyondEnd);
  buffer_length_ = static_cast<std::size_t>(got);
}

std::uint8_t InputFile::ReadByte() {
  if (buffer_index_ == buffer_length_) Refill();
  return buffer_[buffer_index_++];
}

std::uint16_t InputFile::ReadWord() {
  std::uint8_t bytes[2];
  Read(bytes);
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

void InputFile::Read(std::span<std::uint8_t> bytes) {
  while (!bytes.empty()) {
    if (buffer_index_ == buffer_length_) Refill();
    const std::size_t count = std::min(bytes.size(), buffer_length_ - buffer_index_);
    std::memcpy(bytes.data(), buffer_.data() + buffer_index_, count);
    buffer_index_ += count;
    bytes = bytes.subspan(count);
  }
}

std::vector<std::uint8_t> InputFile::ReadAll() {
  Seek(0);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size_));
  Read(bytes);
  return bytes;
}

void InputFile::Close() {
  if (fd_ < 0) return;
  const int result = ::close(fd_);
  fd_ = -1;
  if (result != 0) ThrowFromErrno(errno);
}

}  // namespace plenthor::runtime
