// POSIX path syntax: '\' and ':' are bytes of a name like any other.
#include "runtime/path_syntax.hpp"

#include <gtest/gtest.h>

namespace plenthor::runtime {
namespace {

TEST(PosixPathSyntax, BackslashAndColonBelongToTheName) {
  struct Case {
    std::string path;
    std::string folder;
    bool rooted;
  };
  for (const Case& c : {Case{"art\\level.map", "", false}, Case{"C:level.map", "", false},
                        Case{"C:\\art\\level.map", "", false}, Case{"\\art\\level.map", "", false},
                        Case{"a/b\\c.map", "a/", false}, Case{"/a:b/c.map", "/a:b/", true}}) {
    EXPECT_EQ(FolderPart(c.path), c.folder) << c.path;
    EXPECT_EQ(IsRooted(c.path), c.rooted) << c.path;
  }
  EXPECT_EQ(Beside("maps/level.tmx", "C:tiles.tsx"), "maps/C:tiles.tsx");
  EXPECT_EQ(Beside("maps\\level.tmx", "tiles.tsx"), "tiles.tsx");
}

}  // namespace
}  // namespace plenthor::runtime
