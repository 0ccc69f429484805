// What a command must leave on disk: files with their whole content, and names that must not exist.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.hpp"

namespace plenthor::testing {

struct FileContent {
  std::string name;
  std::string content;
};

// Checks each file of `present` byte for byte and that none of `absent` exists, naming `what` on failure.
inline void ExpectFilesAfter(const TempFolder& folder, const std::vector<FileContent>& present,
                             const std::vector<std::string>& absent, const std::string& what) {
  for (const FileContent& file : present) {
    ASSERT_TRUE(Exists(folder.File(file.name))) << what << ": " << file.name;
    EXPECT_EQ(ReadText(folder.File(file.name)), file.content) << what << ": " << file.name;
  }
  for (const std::string& name : absent) EXPECT_FALSE(Exists(folder.File(name))) << what << ": " << name;
}

}  // namespace plenthor::testing
