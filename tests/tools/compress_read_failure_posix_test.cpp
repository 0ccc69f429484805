// The raw plane compressor when its input opens but a read fails: a kernel attribute file, which
// claims a length of a page and holds a few bytes, so reading to that length runs out.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "runtime/runtime_error.hpp"
#include "tests/support/expect_error.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/hex_to_tile.hpp"

namespace plenthor::tools {
namespace {

constexpr const char* kAttributeFile = "/sys/devices/system/cpu/online";

TEST(FourCompression, AnInputWhoseReadFailsLeavesTheEarlierStreamAsItWas) {
  struct stat info {};
  if (::stat(kAttributeFile, &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::uintmax_t>(info.st_size) <= testing::ReadText(kAttributeFile).size()) {
    GTEST_SKIP() << kAttributeFile << " is not a file longer than its content here";
  }
  testing::TempFolder folder;
  // The link puts the output, named after the input, in the test's folder.
  const std::string input = folder.File("online");
  std::filesystem::create_symlink(kAttributeFile, input);
  const std::string earlier_bytes("earlier\0stream\r\n", 16);
  const std::string earlier = folder.Write("online.cbn", earlier_bytes);
  testing::ExpectErrorAbout([&] { FourCompression(input); }, input, "Read beyond end of file");
  EXPECT_EQ(testing::ReadText(earlier), earlier_bytes);
}

}  // namespace
}  // namespace plenthor::tools
