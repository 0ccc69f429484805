// Mapped files on POSIX: a FIFO is neither mapped nor waited on; a file cut short by another
// program while mapped reads as zeros past the cut and is then reported, and a bus error anywhere
// else still ends the process.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "runtime/file_mapping.hpp"
#include "tests/support/expect_error.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::runtime {
namespace {

using testing::TempFolder;

// Bytes that are never zero, so a zero read back shows where the file was cut.
std::string NonZeroBytes(std::size_t length) {
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(1 + i * 7 % 255);
  return bytes;
}

TEST(FileMapping, AFifoWithoutAWriterIsNotMappedAndNotWaitedFor) {
  TempFolder folder;
  const std::string fifo = folder.File("queue");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Returning at all is the point: opened without O_NONBLOCK, this would wait for a writer.
  const FileMapping mapping(fifo);
  EXPECT_FALSE(mapping.Holds(0));
  EXPECT_TRUE(mapping.bytes().empty());
}

TEST(FileMapping, AFileCutWhileMappedReadsZerosPastTheCutAndIsReported) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  struct Case {
    const char* what;
    std::size_t cut_to;
  };
  for (const Case& c : {Case{"to nothing", 0}, Case{"inside a page", page + 10}, Case{"at a page's end", 2 * page}}) {
    TempFolder folder;
    const std::string content = NonZeroBytes(4 * page + 100);
    const std::string name = folder.Write("input.bin", content);
    const std::string other_content = NonZeroBytes(3 * page);
    const std::string other = folder.Write("other.bin", other_content);
    const FileMapping mapping(name);
    const FileMapping other_mapping(other);
    ASSERT_TRUE(mapping.Holds(content.size()));
    ASSERT_TRUE(other_mapping.Holds(other_content.size()));
    EXPECT_NO_THROW(mapping.ThrowIfCut()) << c.what;

    std::filesystem::resize_file(name, c.cut_to);
    // Every byte read, past the cut too: without the handler, a bus error would end the test.
    const std::string seen(mapping.bytes().begin(), mapping.bytes().end());
    ASSERT_EQ(seen.size(), content.size());
    EXPECT_EQ(seen.substr(0, c.cut_to), content.substr(0, c.cut_to)) << c.what;
    EXPECT_EQ(seen.substr(c.cut_to), std::string(content.size() - c.cut_to, '\0')) << c.what;
    testing::ExpectErrorAbout([&] { mapping.ThrowIfCut(); }, name, "Read beyond end of file");

    // Only the mapping that was cut is reported.
    EXPECT_EQ(std::string(other_mapping.bytes().begin(), other_mapping.bytes().end()), other_content) << c.what;
    EXPECT_NO_THROW(other_mapping.ThrowIfCut()) << c.what;
  }
}

TEST(FileMappingDeathTest, ABusErrorOutsideAWatchedMappingStillEndsTheProcess) {
  // Forked where it stands, so the folder is made and removed by this process alone.
  GTEST_FLAG_SET(death_test_style, "fast");
  TempFolder folder;
  const std::string watched = folder.Write("watched.bin", NonZeroBytes(100));
  const std::string unwatched = folder.Write("unwatched.bin", NonZeroBytes(3 * 4096));
  EXPECT_EXIT(
      {
        const FileMapping mapping(watched);
        const int fd = ::open(unwatched.c_str(), O_RDONLY);
        const auto* bytes = static_cast<const volatile char*>(::mmap(nullptr, 3 * 4096, PROT_READ, MAP_PRIVATE, fd, 0));
        if (::ftruncate(::open(unwatched.c_str(), O_WRONLY), 0) != 0) std::exit(2);
        static_cast<void>(bytes[2 * 4096]);
        std::exit(0);
      },
      [](int status) {
        // A sanitizer's own handler reports the fault and exits instead.
        return WIFSIGNALED(status) ? WTERMSIG(status) == SIGBUS : WIFEXITED(status) && WEXITSTATUS(status) != 0;
      },
      "");
}

}  // namespace
}  // namespace plenthor::runtime
