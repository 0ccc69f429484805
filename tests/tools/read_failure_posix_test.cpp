// The raw plane compressor and the stream decoder when their input opens but a read fails: a kernel
// attribute file, which claims a length of a page and holds a few bytes, so reading to that length
// runs out.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "runtime/runtime_error.hpp"
#include "tests/support/expect_error.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/four_compression.hpp"
#include "tools/stream_decode.hpp"

namespace plenthor::tools {
namespace {

constexpr const char* kAttributeFile = "/sys/devices/system/cpu/online";

TEST(ReadFailure, LeavesTheEarlierOutputAsItWas) {
  struct stat info {};
  if (::stat(kAttributeFile, &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::uintmax_t>(info.st_size) <= testing::ReadText(kAttributeFile).size()) {
    GTEST_SKIP() << kAttributeFile << " is not a file longer than its content here";
  }
  struct Case {
    const char* name;
    const char* output;
    void (*run)(const std::string& input, const std::string& output);
  };
  for (const Case& c : {Case{"compress", "online.cbn", [](const std::string& input, const std::string&) { FourCompression(input); }},
                        Case{"decode", "online.raw",
                             [](const std::string& input, const std::string& output) {
                               tools::DecodeStreamFile({.stream_file = input, .output_file = output});
                             }}}) {
    testing::TempFolder folder;
    // The link puts the output, named after the input, in the test's folder.
    const std::string input = folder.File("online");
    std::filesystem::create_symlink(kAttributeFile, input);
    const std::string earlier_bytes("earlier\0stream\r\n", 16);
    const std::string earlier = folder.Write(c.output, earlier_bytes);
    SCOPED_TRACE(c.name);
    testing::ExpectErrorAbout([&] { c.run(input, earlier); }, input, "Read beyond end of file");
    EXPECT_EQ(testing::ReadText(earlier), earlier_bytes) << c.name;
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
    EXPECT_EQ(files, 2u) << c.name << ": a temporary file was left";
  }
}

}  // namespace
}  // namespace plenthor::tools
