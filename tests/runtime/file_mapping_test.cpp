// Mapped files: a regular file's bytes whole, and no mapping (never an error) where there is none.
#include <gtest/gtest.h>

#include <string>

#include "runtime/file_mapping.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::runtime {
namespace {

std::string Text(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

TEST(FileMapping, HoldsARegularFileWholeAtTheLengthTheCallerFound) {
  testing::TempFolder folder;
  // More than a page, with a NUL and a CR LF, so a mapping cut at a page or a text read shows.
  std::string content(5000, 'a');
  content += std::string("\0\r\nend", 6);
  const std::string name = folder.Write("input.bin", content);
  const FileMapping mapping(name);
  ASSERT_TRUE(mapping.Holds(content.size()));
  EXPECT_EQ(Text(mapping.bytes()), content);
  // A caller that found another length reads the file instead.
  EXPECT_FALSE(mapping.Holds(content.size() - 1));
}

TEST(FileMapping, MapsNothingWhereThereIsNoFileToMap) {
  testing::TempFolder folder;
  const std::string empty = folder.Write("empty.bin", "");
  for (const std::string& name : {empty, folder.File("missing.bin"), folder.path().string(), std::string()}) {
    const FileMapping mapping(name);
    EXPECT_FALSE(mapping.Holds(0)) << name;
    EXPECT_TRUE(mapping.bytes().empty()) << name;
  }
}

}  // namespace
}  // namespace plenthor::runtime
