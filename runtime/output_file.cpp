// Checked, buffered writing of output files.
#include "runtime/output_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/file_system.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::runtime {
namespace {
constexpr std::size_t kFlushBytes = 1 << 16;

void WriteAll(int fd, const std::uint8_t* data, std::size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(fd, data, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowFromErrno(errno);
    }
    data += written;
    length -= static_cast<std::size_t>(written);
  }
}
}  // namespace

OutputFile::OutputFile(const std::string& name) {
  if (name.empty()) throw InOutError(io_code::kFileNotFound);
  fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) ThrowFromErrno(errno);
  buffer_.reserve(kFlushBytes);
}

OutputFile::~OutputFile() {
  if (fd_ < 0) return;
  try {
    Flush();
  } catch (const RuntimeError&) {
    // The command already failed for another reason; that failure is the one to report.
  }
  ::close(fd_);
}

void OutputFile::Flush() {
  if (fd_ < 0) throw InOutError(io_code::kFileNotOpen);
  if (buffer_.empty()) return;
  // Clear first so a failed flush is not retried by the destructor.
  std::vector<std::uint8_t> pending;
  pending.swap(buffer_);
  buffer_.reserve(kFlushBytes);
  WriteAll(fd_, pending.data(), pending.size());
}

void OutputFile::Write(std::span<const std::uint8_t> bytes) {
  if (fd_ < 0) throw InOutError(io_code::kFileNotOpen);
  if (buffer_.size() + bytes.size() > kFlushBytes) {
    Flush();
    if (bytes.size() >= kFlushBytes) {
      WriteAll(fd_, bytes.data(), bytes.size());
      return;
    }
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

void OutputFile::Write(std::string_view text) {
  Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void OutputFile::WriteByte(std::uint8_t byte) { Write(std::span(&byte, 1)); }

void OutputFile::WriteWord(std::uint16_t word) {
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>(word >> 8)};
  Write(bytes);
}

void OutputFile::WriteLineEnd() { Write(std::string_view("\r\n")); }

void OutputFile::Close() {
  if (fd_ < 0) return;
  Flush();
  const int result = ::close(fd_);
  fd_ = -1;
  if (result != 0) ThrowFromErrno(errno);
}

OutputFile CreateReplacing(const std::string& name) {
  if (FileExists(name)) DeleteFile(name);
  return OutputFile(name);
}

}  // namespace plenthor::runtime
