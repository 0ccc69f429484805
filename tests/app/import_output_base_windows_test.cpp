// Where import writes on Windows: either slash ends a folder, and a drive alone ("D:") is a folder,
// its current one.
#include "app/import_command.hpp"

#include <gtest/gtest.h>

#include <string>

namespace plenthor::app {
namespace {

TEST(WindowsImportOutputBase, EitherSlashAndADriveMakeTheFolder) {
  struct Case {
    std::string source;
    std::string base_path;
    std::string output_base;
  };
  for (const Case& c : {Case{"C:\\art\\level.png", "", "C:\\art\\level"},
                        Case{"C:\\art.v2\\level", "", "C:\\art.v2\\level"},  // the dot is the folder's
                        Case{"C:level.png", "", "C:level"},
                        Case{"art\\level.tmx", "out\\", "out\\level"},
                        Case{"art/level.tmx", "out/sub\\", "out/sub\\level"},
                        Case{"C:\\art\\level.png", "D:", "D:level"},
                        Case{"C:\\art\\level.png", "D:\\", "D:\\level"},
                        Case{"C:\\art\\level.png", "out\\..", "out\\../level"},
                        Case{"C:\\art\\level.png", "C:\\out\\lvl.TIL", "C:\\out\\lvl"}}) {
    ImportRequest request;
    request.source = c.source;
    request.base_path = c.base_path;
    EXPECT_EQ(ImportOutputBase(request), c.output_base) << c.source << " to " << c.base_path;
  }
}

}  // namespace
}  // namespace plenthor::app
