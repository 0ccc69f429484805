// Device nodes under Wine: a Windows program cannot make one, so ctest's test_devices step makes
// them on the host, as root, in the build's own folder, which Wine shows on drive Z:.
#include <fstream>

#include "tests/support/device_node.hpp"

namespace plenthor::testing {

DeviceNode::DeviceNode(Kind kind) {
  path_ = std::string(PLENTHOR_TEST_DEVICES) + (kind == Kind::kFull ? "/full" : "/null");
  // std::filesystem cannot see devices through Wine's Z:; opening one can.
  if (!std::ofstream(path_, std::ios::binary | std::ios::app).is_open()) {
    why_ = "no device node " + path_ + ": ctest's test_devices step makes it when run as root";
  }
}

}  // namespace plenthor::testing
