// Replaced outputs on POSIX: links are replaced, never written through; devices and FIFOs are
// written where they are.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "runtime/replacing_output.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::runtime {
namespace {

using testing::ReadText;
using testing::TempFolder;

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void WriteAndCommit(const std::string& name, const std::string& text) {
  ReplacingOutput output(name);
  output.Write(Bytes(text));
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

TEST(ReplacingOutput, ALinkToTheNullDeviceIsWrittenThrough) {
  TempFolder folder;
  // Through a link of the test's own, so a fault replaces the link, never /dev/null itself.
  const std::string output = folder.File("null");
  std::filesystem::create_symlink("/dev/null", output);
  WriteAndCommit(output, "gone");
  EXPECT_TRUE(std::filesystem::is_symlink(output));
  EXPECT_TRUE(std::filesystem::is_character_file(output));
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
