// Record reads and writes at fixed offsets, each checked.
#include "runtime/record_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/runtime_error.hpp"

namespace plenthor::runtime {

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

void RecordFile::Open(const std::string& name, int flags) {
  if (name.empty()) throw InOutError(io_code::kFileNotFound);
  if (fd_ >= 0) Close();
  const int fd = ::open(name.c_str(), flags | O_RDWR | O_CLOEXEC, 0666);
  if (fd < 0) ThrowFromErrno(errno);
  fd_ = fd;
}

void RecordFile::OpenExisting(const std::string& name) { Open(name, 0); }

void RecordFile::Create(const std::string& name) { Open(name, O_CREAT | O_TRUNC); }

void RecordFile::RequireOpen() const {
  if (fd_ < 0) throw InOutError(io_code::kFileNotOpen);
}

void RecordFile::ReadRecord(std::uint64_t index, std::span<std::uint8_t> record) {
  RequireOpen();
  std::size_t done = 0;
  const std::uint64_t offset = index * record_bytes_;
  while (done < record.size()) {
    const ssize_t got = ::pread(fd_, record.data() + done, record.size() - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowFromErrno(errno);
    if (got == 0) throw InOutError(io_code::kReadBeyondEnd);
    done += static_cast<std::size_t>(got);
  }
}

void RecordFile::WriteRecord(std::uint64_t index, std::span<const std::uint8_t> record) {
  RequireOpen();
  std::size_t done = 0;
  const std::uint64_t offset = index * record_bytes_;
  while (done < record.size()) {
    const ssize_t put = ::pwrite(fd_, record.data() + done, record.size() - done, static_cast<off_t>(offset + done));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) ThrowFromErrno(errno);
    done += static_cast<std::size_t>(put);
  }
}

void RecordFile::Close() {
  RequireOpen();
  const int result = ::close(fd_);
  fd_ = -1;
  if (result != 0) ThrowFromErrno(errno);
}

}  // namespace plenthor::runtime
