// File identity: the same file under other names, and different files that only look alike.
#include <gtest/gtest.h>
#include <unistd.h>

#include "runtime/file_system.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::runtime {
namespace {

using testing::CurrentDirectoryGuard;
using testing::TempFolder;

TEST(SameFile, ComparesIdentityNotNamesOrContent) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "sub");
  const std::string file = folder.Write("a.bin", "same bytes");
  const std::string twin = folder.Write("b.bin", "same bytes");
  const std::string hard_link = folder.File("hard.bin");
  ASSERT_EQ(::link(file.c_str(), hard_link.c_str()), 0);
  const std::string symbolic_link = folder.File("soft.bin");
  std::filesystem::create_symlink(file, symbolic_link);
  CurrentDirectoryGuard in_folder(folder.path());

  struct Case {
    std::string other;
    bool same;
  };
  for (const Case& c : {
           Case{file, true},
           Case{folder.File("sub/../a.bin"), true},
           Case{"a.bin", true},
           Case{hard_link, true},
           Case{symbolic_link, true},
           Case{twin, false},
           Case{folder.File("missing.bin"), false},
           Case{"", false},
       }) {
    EXPECT_EQ(SameFile(file, c.other), c.same) << c.other;
    EXPECT_EQ(SameFile(c.other, file), c.same) << c.other;
  }
  EXPECT_FALSE(SameFile(folder.File("missing.bin"), folder.File("missing.bin")));
}

}  // namespace
}  // namespace plenthor::runtime
