// hex2tile and compress name their output after their input; an input reached through a process's
// descriptor would put it in /proc, where no file can be made.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include "runtime/runtime_error.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/four_compression.hpp"
#include "tools/hex_to_tile.hpp"

namespace plenthor::tools {
namespace {

TEST(DerivedOutput, InASystemFolderIsRefusedNamingTheInput) {
  testing::TempFolder folder;
  const std::string file = folder.Write("tiles.til", "0123456789ABCDEF");
  const int descriptor = ::open(file.c_str(), O_RDONLY);
  ASSERT_GE(descriptor, 0);
  const std::string input = "/proc/self/fd/" + std::to_string(descriptor);
  struct Case {
    const char* name;
    void (*run)(const std::string&);
    std::string output;
  };
  for (const Case& c : {Case{"hex to tile", HexToTile, input + ".bin"}, Case{"compress", FourCompression, input + ".cbn"}}) {
    try {
      c.run(input);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const runtime::RuntimeError& error) {
      EXPECT_EQ(error.file(), input) << c.name;
      EXPECT_EQ(error.text(), "its output would be " + c.output +
                                  ", in the system folder /proc: save the input as a file of your own and name that")
          << c.name;
    }
  }
  ::close(descriptor);
}

}  // namespace
}  // namespace plenthor::tools
