// Mapped files on POSIX: a FIFO is neither mapped nor waited on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "runtime/file_mapping.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::runtime {
namespace {

TEST(FileMapping, AFifoWithoutAWriterIsNotMappedAndNotWaitedFor) {
  testing::TempFolder folder;
  const std::string fifo = folder.File("queue");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Returning at all is the point: opened without O_NONBLOCK, this would wait for a writer.
  const FileMapping mapping(fifo);
  EXPECT_FALSE(mapping.Holds(0));
  EXPECT_TRUE(mapping.bytes().empty());
}

}  // namespace
}  // namespace plenthor::runtime
