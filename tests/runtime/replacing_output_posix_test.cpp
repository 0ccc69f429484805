// Replaced outputs on POSIX: links are replaced, never written through; devices and FIFOs are
// written where they are.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "runtime/replacing_output.hpp"
#include "tests/support/byte_span.hpp"
#include "tests/support/device_node.hpp"
#include "tests/support/expect_error.hpp"
#include "tests/support/read_only_mount_posix.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::runtime {
namespace {

using testing::ReadText;
using testing::TempFolder;

void WriteAndCommit(const std::string& name, const std::string& text) {
  ReplacingOutput output(name);
  output.Write(testing::BytesOf(text));
  output.Commit();
}

TEST(ReplacingOutput, ALinkedOutputIsReplacedAndWhatItLedToKeepsItsBytes) {
  struct Case {
    const char* name;
    void (*link)(const std::filesystem::path& target, const std::filesystem::path& link);
  };
  for (const Case& c : {Case{"symbolic link", [](const auto& t, const auto& l) { std::filesystem::create_symlink(t, l); }},
                        Case{"hard link", [](const auto& t, const auto& l) { std::filesystem::create_hard_link(t, l); }}}) {
    TempFolder folder;
    const std::string target = folder.Write("target.bin", "target bytes");
    const std::string output = folder.File("out.bin");
    c.link(target, output);
    WriteAndCommit(output, "new bytes");
    EXPECT_EQ(ReadText(target), "target bytes") << c.name;
    EXPECT_EQ(ReadText(output), "new bytes") << c.name;
    EXPECT_FALSE(std::filesystem::is_symlink(output)) << c.name;
    EXPECT_EQ(std::filesystem::hard_link_count(output), 1u) << c.name;
  }
}

// The replacing file keeps who may read and write the output: its permission bits, the
// set-user-ID, set-group-ID and sticky bits among them (which a change of owner clears, so the mode
// must come after the owner), and as root, whoever owned it.
TEST(ReplacingOutput, KeepsTheReplacedFilesModeAndOwner) {
  const bool root = ::geteuid() == 0;
  // "nobody", for a file root gives away; others can give nothing away and keep their own.
  const uid_t owner = root ? 65534 : ::geteuid();
  const gid_t group = root ? 65534 : ::getegid();
  for (const mode_t mode : {0640, 0600, 0755, 0444, 0604, 04755, 02750, 01644, 06755, 07777}) {
    TempFolder folder;
    const std::string name = folder.Write("out.bin", "earlier");
    ASSERT_EQ(::chown(name.c_str(), owner, group), 0);
    ASSERT_EQ(::chmod(name.c_str(), mode), 0);
    WriteAndCommit(name, "new");
    struct stat info {};
    ASSERT_EQ(::stat(name.c_str(), &info), 0);
    EXPECT_EQ(ReadText(name), "new") << std::oct << mode;
    EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
    EXPECT_EQ(info.st_uid, owner) << std::oct << mode;
    EXPECT_EQ(info.st_gid, group) << std::oct << mode;
  }
}

// A file system mounted read-only refuses every write whatever the file's permissions: the error
// says so instead of calling it a denied access, and the earlier file keeps its bytes.
TEST(ReplacingOutput, AReadOnlyFileSystemIsCalledOne) {
  TempFolder folder;
  const std::filesystem::path card = folder.path() / "card";
  std::filesystem::create_directory(card);
  const std::string output = (card / "out.bin").string();
  const testing::ReadOnlyMount mount(card, [&] { testing::WriteFile(output, "earlier"); });
  if (!mount.made()) GTEST_SKIP() << mount.why();
  testing::ExpectErrorAbout([&] { WriteAndCommit(output, "new"); }, output, "Read-only file system");
  EXPECT_EQ(ReadText(output), "earlier");
}

TEST(ReplacingOutput, ANewOutputHasTheModeTheUmaskLeaves) {
  for (const mode_t mask : {022, 027, 077}) {
    TempFolder folder;
    const std::string name = folder.File("out.bin");
    const mode_t previous = ::umask(mask);
    WriteAndCommit(name, "new");
    ::umask(previous);
    struct stat info {};
    ASSERT_EQ(::stat(name.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask) << std::oct << mask;
    EXPECT_EQ(info.st_uid, ::geteuid());
  }
}

TEST(ReplacingOutput, ALinkToANullDeviceIsWrittenThrough) {
  const testing::DeviceNode null_device(testing::DeviceNode::Kind::kNull);
  if (!null_device.made()) GTEST_SKIP() << null_device.why();
  TempFolder folder;
  const std::string output = folder.File("null");
  std::filesystem::create_symlink(null_device.path(), output);
  WriteAndCommit(output, "gone");
  EXPECT_TRUE(std::filesystem::is_symlink(output));
  EXPECT_TRUE(std::filesystem::is_character_file(output));
  EXPECT_TRUE(std::filesystem::is_character_file(null_device.path()));
  EXPECT_EQ(std::filesystem::directory_iterator(folder.path())->path().filename(), "null");
}

TEST(ReplacingOutput, AFifoIsWrittenInPlace) {
  TempFolder folder;
  const std::string fifo = folder.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = ReadText(fifo); });
  const std::string text(100000, 'p');
  WriteAndCommit(fifo, text);
  reader.join();
  EXPECT_EQ(received, text);
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

}  // namespace
}  // namespace plenthor::runtime
