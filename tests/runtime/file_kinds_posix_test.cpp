// Files, FIFOs, devices and links as the runtime layer tells them apart on POSIX systems.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "runtime/file_system.hpp"
#include "runtime/input_file.hpp"
#include "runtime/output_file.hpp"
#include "runtime/replacing_output.hpp"
#include "runtime/runtime_error.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::runtime {
namespace {

using testing::TempFolder;

// Puts each kind of path a user can name before the runtime layer's checks, its input class and
// its replacing output. A FIFO counts as an existing input like a plain file, while a device is
// refused with an error that names it. The last test writes over a symbolic link. Everything but
// the system's devices lives in a temporary folder made by each test.
TEST(FileKinds, FifoIsAnInputAndADeviceIsNot) {
  TempFolder folder;
  const std::string fifo = folder.File("tiles.til");
  // No one writes to this FIFO, so a plain blocking open for reading would wait forever. The
  // checks have to answer without one.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string file = folder.Write("level.map", "0000");
  struct Case {
    std::string name;
    bool exists;
    bool device;
  };
  for (const Case& c : {Case{fifo, true, false}, Case{file, true, false}, Case{folder.path().string(), false, false},
                        Case{"/dev/null", false, true}, Case{"/dev/zero", false, true},
                        Case{folder.File("missing"), false, false}}) {
    EXPECT_EQ(FileExists(c.name), c.exists) << c.name;
    EXPECT_EQ(IsDevice(c.name), c.device) << c.name;
  }
}

TEST(FileKinds, DeviceInputIsRefusedNamingIt) {
  for (const char* device : {"/dev/null", "/dev/zero"}) {
    try {
      InputFile input(device);
      // Reached only if no error was thrown, and it lets the loop go on to the next device.
      ADD_FAILURE() << device << " opened";
    } catch (const RuntimeError& error) {
      EXPECT_STREQ(error.what(), "Not a file or a pipe");
      EXPECT_EQ(error.file(), device);
    }
    try {
      RefuseDeviceInput(device);
      ADD_FAILURE() << device << " passed";
    } catch (const RuntimeError& error) {
      EXPECT_EQ(error.text(), "Not a file or a pipe");
      EXPECT_EQ(error.file(), device);
    }
  }
}

TEST(FileKinds, LinkThatLeadsNowhereIsReplacedNotFollowed) {
  TempFolder folder;
  const std::string target = folder.File("elsewhere.ctil");
  const std::string output = folder.File("level.ctil");
  // The target is never created, so the link dangles. A write that followed it would create the
  // target, which the last check rules out.
  std::filesystem::create_symlink(target, output);
  ReplacingOutput file(output);
  file.file().Write(std::string_view("new"));
  file.Commit();
  EXPECT_FALSE(std::filesystem::is_symlink(output));
  EXPECT_EQ(testing::ReadText(output), "new");
  EXPECT_FALSE(testing::Exists(target));
}

}  // namespace
}  // namespace plenthor::runtime
