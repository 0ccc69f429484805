// Device nodes made with mknod in the test's own folder; only root may make them.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tests/support/device_node.hpp"

namespace plenthor::testing {

DeviceNode::DeviceNode(Kind kind) {
  path_ = folder_.File(kind == Kind::kFull ? "full" : "null");
  if (::geteuid() != 0) {
    why_ = "making a device node of the test's own needs root";
    return;
  }
  // Linux numbers the full device 1,7 and the null device 1,3.
  const dev_t device = ::makedev(1, kind == Kind::kFull ? 7 : 3);
  if (::mknod(path_.c_str(), S_IFCHR | 0666, device) != 0) {
    why_ = std::string("mknod failed: ") + std::strerror(errno);
    return;
  }
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    why_ = std::string("the temporary folder refuses devices (mounted nodev?): ") + std::strerror(errno);
    return;
  }
  ::close(fd);
}

}  // namespace plenthor::testing
