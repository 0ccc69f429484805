// Mapped files on POSIX systems: mmap of a regular file, read-only and private.
#include "runtime/file_mapping.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>

namespace plenthor::runtime {

FileMapping::FileMapping(const std::string& name) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer; it is not mapped anyway.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
      static_cast<std::uint64_t>(info.st_size) <= std::numeric_limits<std::size_t>::max()) {
    const auto length = static_cast<std::size_t>(info.st_size);
    void* data = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
    if (data != MAP_FAILED) {
      // Each plane is read front to back; the system may read ahead and keep what it read.
      ::madvise(data, length, MADV_WILLNEED);
      data_ = data;
      size_ = length;
    }
  }
  ::close(fd);
}

FileMapping::~FileMapping() {
  if (data_ != nullptr) ::munmap(const_cast<void*>(data_), static_cast<std::size_t>(size_));
}

}  // namespace plenthor::runtime
