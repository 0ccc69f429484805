// Files on POSIX systems: descriptors, positional reads and writes, errno turned into codes.
#include "runtime/native_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "runtime/posix/errno_codes.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::runtime {
namespace {

int OpenFlags(NativeFile::Access access) {
  switch (access) {
    case NativeFile::Access::kRead: return O_RDONLY;
    case NativeFile::Access::kCreateTruncate: return O_WRONLY | O_CREAT | O_TRUNC;
    case NativeFile::Access::kReadWrite: return O_RDWR;
    case NativeFile::Access::kReadWriteNew: return O_RDWR | O_CREAT | O_TRUNC;
    case NativeFile::Access::kCreateNew: return O_WRONLY | O_CREAT | O_EXCL;
  }
  return O_RDONLY;
}

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

// A pipe is read to its end in one go: the larger it is, the fewer times its reader and writer take
// turns. Only a wish: a system without it, or a user at their limit of pipe memory, keeps the size.
void EnlargePipe([[maybe_unused]] int fd) {
#ifdef F_SETPIPE_SZ
  constexpr int kPipeBytes = 1 << 20;
  static_cast<void>(::fcntl(fd, F_SETPIPE_SZ, kPipeBytes));
#endif
}

}  // namespace

NativeFile::NativeFile(const std::string& name, Access access) {
  if (name.empty()) throw InOutError(io_code::kFileNotFound);
  const int fd = ::open(name.c_str(), OpenFlags(access) | O_CLOEXEC, 0666);
  if (fd < 0) ThrowFromErrno(errno);
  if (access == Access::kRead) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
      const int error_number = S_ISDIR(info.st_mode) ? EISDIR : errno;
      ::close(fd);
      ThrowFromErrno(error_number);
    }
    if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) {
      ::close(fd);
      throw RuntimeError(kNotFileOrPipeText);
    }
    if (S_ISFIFO(info.st_mode)) {
      kind_ = Kind::kPipe;
      EnlargePipe(fd);
    }
  }
  handle_ = fd;
}

NativeFile::~NativeFile() {
  if (IsOpen()) ::close(Descriptor(handle_));
}

NativeFile::NativeFile(NativeFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), kind_(other.kind_) {}

NativeFile& NativeFile::operator=(NativeFile&& other) noexcept {
  if (this != &other) {
    if (IsOpen()) ::close(Descriptor(handle_));
    handle_ = std::exchange(other.handle_, -1);
    kind_ = other.kind_;
  }
  return *this;
}

bool NativeFile::IsOpen() const noexcept { return handle_ >= 0; }

void NativeFile::RequireOpen() const {
  if (!IsOpen()) throw InOutError(io_code::kFileNotOpen);
}

std::uint64_t NativeFile::Size() const {
  RequireOpen();
  struct stat info {};
  if (::fstat(Descriptor(handle_), &info) != 0) ThrowFromErrno(errno);
  return static_cast<std::uint64_t>(info.st_size);
}

std::size_t NativeFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) {
  RequireOpen();
  ssize_t got = 0;
  do {
    got = ::pread(Descriptor(handle_), bytes.data(), bytes.size(), static_cast<off_t>(offset));
  } while (got < 0 && errno == EINTR);
  if (got < 0) ThrowFromErrno(errno);
  return static_cast<std::size_t>(got);
}

std::size_t NativeFile::ReadNext(std::span<std::uint8_t> bytes) {
  RequireOpen();
  ssize_t got = 0;
  do {
    got = ::read(Descriptor(handle_), bytes.data(), bytes.size());
  } while (got < 0 && errno == EINTR);
  if (got < 0) ThrowFromErrno(errno);
  return static_cast<std::size_t>(got);
}

void NativeFile::Write(std::span<const std::uint8_t> bytes) {
  RequireOpen();
  while (!bytes.empty()) {
    const ssize_t written = ::write(Descriptor(handle_), bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) ThrowFromErrno(errno);
    if (written == 0) ThrowFromErrno(ENOSPC);
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
}

void NativeFile::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  RequireOpen();
  while (!bytes.empty()) {
    const ssize_t put = ::pwrite(Descriptor(handle_), bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) ThrowFromErrno(errno);
    if (put == 0) ThrowFromErrno(ENOSPC);
    offset += static_cast<std::uint64_t>(put);
    bytes = bytes.subspan(static_cast<std::size_t>(put));
  }
}

void NativeFile::TakeOwnerAndModeOf(const std::string& earlier) {
  struct stat info {};
  if (!IsOpen() || ::stat(earlier.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  const int fd = Descriptor(handle_);
  // Owner first: a change of owner clears the set-user-ID and set-group-ID bits. Only root may
  // give a file away; others may still keep its group when they belong to it.
  if (::fchown(fd, info.st_uid, info.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), info.st_gid) != 0) {
    // Neither: the file stays this process's, with the earlier mode below.
  }
  if (::fchmod(fd, info.st_mode & 07777) != 0) {
    // A file this process just created is its own to change; nothing else is left to try.
  }
}

void NativeFile::Close() {
  RequireOpen();
  const int result = ::close(Descriptor(std::exchange(handle_, -1)));
  if (result != 0) ThrowFromErrno(errno);
}

}  // namespace plenthor::runtime
