// Windows path syntax: either slash ends a folder, and a drive letter opens a path, with or without
// a separator after it.
#include "runtime/path_syntax.hpp"

#include <gtest/gtest.h>

namespace plenthor::runtime {
namespace {

TEST(WindowsPathSyntax, EitherSlashOrADriveEndsTheFolderPart) {
  struct Case {
    std::string path;
    std::string folder;
    bool rooted;
  };
  for (const Case& c : {Case{"art\\level.map", "art\\", false}, Case{"art/sub\\level.map", "art/sub\\", false},
                        Case{"art\\sub/level.map", "art\\sub/", false}, Case{"C:\\art\\level.map", "C:\\art\\", true},
                        Case{"c:/art/level.map", "c:/art/", true}, Case{"C:level.map", "C:", true},
                        Case{"C:", "C:", true}, Case{"C:\\", "C:\\", true}, Case{"\\art\\level.map", "\\art\\", true},
                        Case{"\\\\server\\share\\level.map", "\\\\server\\share\\", true},
                        Case{"1:level.map", "", false}, Case{"level.map", "", false}}) {
    EXPECT_EQ(FolderPart(c.path), c.folder) << c.path;
    EXPECT_EQ(IsRooted(c.path), c.rooted) << c.path;
  }
}

TEST(WindowsPathSyntax, BesideKeepsDrivesAndTakesEitherSlash) {
  struct Case {
    std::string from;
    std::string relative;
    std::string beside;
  };
  for (const Case& c : {Case{"C:\\maps\\level.tmx", "tiles.tsx", "C:\\maps\\tiles.tsx"},
                        Case{"maps\\level.tmx", "art/tiles.png", "maps\\art/tiles.png"},
                        Case{"C:level.tmx", "tiles.tsx", "C:tiles.tsx"},
                        Case{"C:\\maps\\level.tmx", "D:\\art\\tiles.png", "D:\\art\\tiles.png"},
                        Case{"C:\\maps\\level.tmx", "D:tiles.png", "D:tiles.png"},
                        Case{"C:\\maps\\level.tmx", "\\art\\tiles.png", "\\art\\tiles.png"}}) {
    EXPECT_EQ(Beside(c.from, c.relative), c.beside) << c.from << " naming " << c.relative;
  }
}

}  // namespace
}  // namespace plenthor::runtime
