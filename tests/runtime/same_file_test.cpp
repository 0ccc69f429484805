// File identity: the same file under other names, and different files that only look alike.
#include <gtest/gtest.h>

#include "runtime/file_system.hpp"
#include "tests/support/platform_expectations.hpp"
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
  std::filesystem::create_hard_link(file, hard_link);
  CurrentDirectoryGuard in_folder(folder.path());

  struct Case {
    std::string other;
    bool same;
  };
  std::vector<Case> cases = {
      Case{file, true},
      Case{folder.File("sub/../a.bin"), true},
      Case{"a.bin", true},
      Case{hard_link, true},
      Case{twin, false},
      Case{folder.File("missing.bin"), false},
      Case{"", false},
  };
  if (testing::kWindows) {
    // Windows names match without regard to case, and take either slash.
    cases.push_back(Case{folder.File("A.BIN"), true});
    cases.push_back(Case{folder.File("sub\\..\\a.bin"), true});
  } else {
    // Wine's CreateSymbolicLinkW reports success and makes no link: symbolic links are met on POSIX only.
    const std::string symbolic_link = folder.File("soft.bin");
    std::filesystem::create_symlink(file, symbolic_link);
    cases.push_back(Case{symbolic_link, true});
    cases.push_back(Case{folder.File("A.BIN"), false});
  }
  for (const Case& c : cases) {
    EXPECT_EQ(SameFile(file, c.other), c.same) << c.other;
    EXPECT_EQ(SameFile(c.other, file), c.same) << c.other;
  }
  EXPECT_FALSE(SameFile(folder.File("missing.bin"), folder.File("missing.bin")));
}

}  // namespace
}  // namespace plenthor::runtime
