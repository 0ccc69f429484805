// Names whose folder, links followed, is one of the system's own rather than one of files.
#include "runtime/system_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.hpp"

namespace plenthor::runtime {
namespace {

TEST(SystemFolderOf, FollowsTheFolderNotTheName) {
  testing::TempFolder folder;
  std::filesystem::create_directory_symlink("/proc/self", folder.File("self"));
  std::filesystem::create_directory(folder.File("devices"));
  struct Case {
    std::string name;
    const char* system_folder;
  };
  const std::vector<Case> cases = {
      {"/dev/stdin.cbn", "/dev"},
      {"/dev/shm/x.bin", "/dev"},
      {"/dev/fd/0.cbn", "/proc"},  // /dev/fd leads to /proc/self/fd
      {"/proc/self/fd/1.bin", "/proc"},
      {"/sys/x.cbn", "/sys"},
      {folder.File("self/x.cbn"), "/proc"},
      {folder.File("devices/x.cbn"), ""},
      {folder.File("x.cbn"), ""},
      {"/devx.cbn", ""},
      {"x.cbn", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SystemFolderOf(c.name), c.system_folder) << c.name;
}

}  // namespace
}  // namespace plenthor::runtime
