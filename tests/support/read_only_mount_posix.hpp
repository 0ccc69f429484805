// A small file system of a test's own, filled and then mounted read-only, the way a write-protected
// card or a read-only network share meets a command. Mounting needs root; elsewhere the test is
// skipped with the reason.
#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace plenthor::testing {

class ReadOnlyMount {
 public:
  // Mounts a fresh tmpfs on `folder` (which must exist), lets `fill` write into it, then makes it
  // read-only.
  ReadOnlyMount(const std::filesystem::path& folder, const std::function<void()>& fill) : folder_(folder) {
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=1m") != 0) {
      why_ = std::string("cannot mount a file system here: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
    fill();
    if (::mount("tmpfs", folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      why_ = std::string("cannot make the file system read-only: ") + std::strerror(errno);
    }
  }
  ~ReadOnlyMount() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  ReadOnlyMount(const ReadOnlyMount&) = delete;
  ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;

  bool made() const { return why_.empty(); }
  const std::string& why() const { return why_; }

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace plenthor::testing
