// A replacing output whose close() fails (as a network file system reports a write it could not
// make): the failure names the output, and neither the temporary file nor a half-replaced output
// is left. The failure is injected by a close() of this test program's own, which stands before
// the C library's and fails one chosen file.
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/replacing_output.hpp"
#include "tests/support/byte_span.hpp"
#include "tests/support/expect_error.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

// While set, the next close() of a file whose path holds it fails, after really closing it.
std::atomic<const char*> failing_close_of{nullptr};

bool PathHolds(int fd, const char* part) {
  char proc_name[64];
  std::snprintf(proc_name, sizeof proc_name, "/proc/self/fd/%d", fd);
  char path[4096];
  const ssize_t length = ::readlink(proc_name, path, sizeof path - 1);
  if (length <= 0) return false;
  path[length] = '\0';
  return std::strstr(path, part) != nullptr;
}

}  // namespace

extern "C" int close(int fd) {
  using Close = int (*)(int);
  static const Close library_close = reinterpret_cast<Close>(::dlsym(RTLD_NEXT, "close"));
  const char* part = failing_close_of.load();
  if (part != nullptr && PathHolds(fd, part) && failing_close_of.compare_exchange_strong(part, nullptr)) {
    library_close(fd);
    errno = EIO;
    return -1;
  }
  return library_close(fd);
}

namespace plenthor::runtime {
namespace {

using testing::ReadText;
using testing::TempFolder;

const std::string kEarlier("earlier\0bytes\r\n", 15);

TEST(ReplacingOutput, AFailedCloseNamesTheOutputAndLeavesTheEarlierFiles) {
  struct Case {
    const char* what;
    void (*run)(const std::string& first, const std::string& second);
  };
  const Case cases[] = {
      {"one output",
       [](const std::string&, const std::string& second) {
         ReplacingOutput output(second);
         output.Write(testing::BytesOf("new"));
         output.Commit();
       }},
      {"the second of two replaced together",
       [](const std::string& first, const std::string& second) {
         ReplacingOutputs outputs;
         outputs.Add(first).Write(testing::BytesOf("new"));
         outputs.Add(second).Write(testing::BytesOf("new"));
         outputs.Commit();
       }},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::string first = folder.Write("first.bin", kEarlier);
    const std::string second = folder.Write("second.bin", kEarlier);
    failing_close_of = "/.second.bin.";
    // EIO is a device's failure, "I/O error 31" as Windows numbers it.
    testing::ExpectErrorAbout([&] { c.run(first, second); }, second, "I/O error 31");
    EXPECT_EQ(failing_close_of.load(), nullptr) << c.what << ": the close did not fail";
    failing_close_of = nullptr;
    EXPECT_EQ(ReadText(first), kEarlier) << c.what;
    EXPECT_EQ(ReadText(second), kEarlier) << c.what;
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"first.bin", "second.bin"})) << c.what;
  }
}

}  // namespace
}  // namespace plenthor::runtime
