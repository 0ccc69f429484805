// Path syntax both platforms share: '/' separates folders, and suffixes match in any case.
#include "runtime/path_syntax.hpp"

#include <gtest/gtest.h>

namespace plenthor::runtime {
namespace {

TEST(PathSyntax, SlashEndsTheFolderPart) {
  struct Case {
    std::string path;
    std::string folder;
  };
  for (const Case& c : {Case{"level.map", ""}, Case{"art/level.map", "art/"}, Case{"/art/lvl/level.map", "/art/lvl/"},
                        Case{"art/", "art/"}, Case{"/", "/"}, Case{"", ""}, Case{"a.b/c", "a.b/"}}) {
    EXPECT_EQ(FolderPart(c.path), c.folder) << c.path;
    EXPECT_EQ(NameStart(c.path), c.folder.size()) << c.path;
  }
}

TEST(PathSyntax, BesideTakesTheFolderOfTheNamingFileUnlessRooted) {
  struct Case {
    std::string from;
    std::string relative;
    std::string beside;
  };
  for (const Case& c : {Case{"maps/level.tmx", "tiles.tsx", "maps/tiles.tsx"},
                        Case{"maps/level.tmx", "../art/tiles.png", "maps/../art/tiles.png"},
                        Case{"level.tmx", "art/tiles.png", "art/tiles.png"},
                        Case{"maps/level.tmx", "/art/tiles.png", "/art/tiles.png"},
                        Case{"/maps/sub/level.tmx", "tiles.tsx", "/maps/sub/tiles.tsx"}}) {
    EXPECT_EQ(Beside(c.from, c.relative), c.beside) << c.from << " naming " << c.relative;
  }
  EXPECT_TRUE(IsRooted("/art"));
  EXPECT_FALSE(IsRooted("art/level.png"));
  EXPECT_FALSE(IsRooted(""));
}

TEST(PathSyntax, EndsInAnyCaseMatchesTheSuffixInAnyCase) {
  struct Case {
    std::string name;
    std::string suffix;
    bool ends;
  };
  for (const Case& c : {Case{"level.png", ".png", true}, Case{"LEVEL.PNG", ".png", true}, Case{"a.PnG", ".png", true},
                        Case{".png", ".png", true}, Case{"png", ".png", false}, Case{"level.png.old", ".png", false},
                        Case{"level.pnh", ".png", false}, Case{"", ".png", false}, Case{"level.tmj", ".tmx", false},
                        Case{"x.Json", ".json", true}, Case{"level", "", true}}) {
    EXPECT_EQ(EndsInAnyCase(c.name, c.suffix), c.ends) << c.name << " in " << c.suffix;
  }
}

}  // namespace
}  // namespace plenthor::runtime
