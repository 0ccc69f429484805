// Device nodes of a test's own, for outputs that must meet a full disk or take every byte: a fault
// in the code under test can then damage only the test's node, never the system's /dev/full.
#pragma once

#include <string>

#include "tests/support/temp_folder.hpp"

namespace plenthor::testing {

class DeviceNode {
 public:
  enum class Kind {
    kFull,  // every write fails: the disk is full
    kNull,  // takes every byte
  };
  explicit DeviceNode(Kind kind);

  // False when no node could be made here; why() then says what was missing, for GTEST_SKIP.
  bool made() const { return why_.empty(); }
  const std::string& why() const { return why_; }
  // The node's name as the program under test takes it.
  const std::string& path() const { return path_; }

 private:
  TempFolder folder_;
  std::string path_;
  std::string why_;
};

}  // namespace plenthor::testing
