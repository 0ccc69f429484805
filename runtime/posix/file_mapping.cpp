// Mapped files on POSIX systems: mmap of a regular file, read-only and private. A file cut short
// while mapped raises SIGBUS on the first read past its new end; the handler puts zero pages over
// the rest of the mapping and marks it cut, so the reader goes on and its owner reports the cut
// as a read beyond the end of the file.
#include "runtime/file_mapping.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>

#include "runtime/runtime_error.hpp"

namespace plenthor::runtime {
namespace {

// Mappings watched at once; a command maps one input at a time.
constexpr std::size_t kWatches = 16;

struct Watch {
  std::atomic<std::uintptr_t> start{0};  // 0 when free
  std::atomic<std::size_t> length{0};
  std::atomic<bool> cut{false};
};

static_assert(std::atomic<std::uintptr_t>::is_always_lock_free && std::atomic<std::size_t>::is_always_lock_free &&
                  std::atomic<bool>::is_always_lock_free,
              "the SIGBUS handler reads the watches without a lock");

std::array<Watch, kWatches> watches;
struct sigaction previous_bus_action {};
// Read before the handler is installed: sysconf is no call for a signal handler.
std::uintptr_t page_bytes = 0;

void OnBusError(int signal_number, siginfo_t* info, void* context) {
  const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (Watch& watch : watches) {
    const std::uintptr_t start = watch.start.load();
    const std::size_t length = watch.length.load();
    if (start == 0 || address < start || address - start >= length) continue;
    const std::uintptr_t from = address - (address - start) % page_bytes;
    void* zeros = ::mmap(reinterpret_cast<void*>(from), start + length - from, PROT_READ,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (zeros == MAP_FAILED) break;
    watch.cut.store(true);
    return;  // the read is made again, now of a zero
  }
  // Not a cut mapping of ours: whoever handled SIGBUS before (by default, the end of the process)
  // meets the fault again once this returns.
  ::sigaction(signal_number, &previous_bus_action, nullptr);
  (void)context;
}

void WatchForCuts() {
  page_bytes = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  struct sigaction action {};
  action.sa_sigaction = OnBusError;
  ::sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO;
  ::sigaction(SIGBUS, &action, &previous_bus_action);
}

int StartWatching(const void* data, std::size_t length) {
  [[maybe_unused]] static const bool installed = (WatchForCuts(), true);
  for (std::size_t i = 0; i < kWatches; ++i) {
    std::uintptr_t expected = 0;
    // A free watch has length 0, so it matches no fault until its length is set.
    if (watches[i].start.compare_exchange_strong(expected, reinterpret_cast<std::uintptr_t>(data))) {
      watches[i].cut.store(false);
      watches[i].length.store(length);
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace

FileMapping::FileMapping(const std::string& name) : name_(name) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer; it is not mapped anyway.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
      static_cast<std::uint64_t>(info.st_size) <= std::numeric_limits<std::size_t>::max()) {
    const auto length = static_cast<std::size_t>(info.st_size);
    void* data = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
    if (data != MAP_FAILED) {
      watch_ = StartWatching(data, length);
      if (watch_ < 0) {
        // Unwatched, a cut would end the process: read the file instead.
        ::munmap(data, length);
      } else {
        // Each plane is read front to back; the system may read ahead and keep what it read.
        ::madvise(data, length, MADV_WILLNEED);
        data_ = data;
        size_ = length;
      }
    }
  }
  ::close(fd);
}

FileMapping::~FileMapping() {
  if (data_ == nullptr) return;
  ::munmap(const_cast<void*>(data_), static_cast<std::size_t>(size_));
  watches[static_cast<std::size_t>(watch_)].length.store(0);
  watches[static_cast<std::size_t>(watch_)].start.store(0);
}

void FileMapping::ThrowIfCut() const {
  if (watch_ >= 0 && watches[static_cast<std::size_t>(watch_)].cut.load()) {
    AboutFile(name_, [] { throw InOutError(io_code::kReadBeyondEnd); });
  }
}

}  // namespace plenthor::runtime
