// Random steps of every kind of InputFile read and seek, checked against the content, for files and
// pipes alike.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "runtime/input_file.hpp"

namespace plenthor::runtime {

// Bytes that differ from their neighbours and repeat only after a long stretch.
inline std::string InputContent(std::size_t length) {
  std::string content(length, '\0');
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 131 + i / 251);
  return content;
}

inline void ExpectMixedReadsGiveContent(InputFile& file, const std::string& content, unsigned seed) {
  std::mt19937 random(seed);
  std::uint64_t position = 0;
  for (int step = 0; step < 3000; ++step) {
    const std::size_t left = content.size() - position;
    switch (random() % 4) {
      case 0:
        position = random() % (content.size() + 1);
        file.Seek(position);
        break;
      case 1:
        if (left == 0) break;
        ASSERT_EQ(file.ReadByte(), static_cast<std::uint8_t>(content[position])) << position;
        ++position;
        break;
      case 2: {
        // Up to twice a file's buffer, so that some reads go past it.
        std::vector<std::uint8_t> bytes(std::min<std::size_t>(left, random() % 140000));
        file.Read(bytes);
        ASSERT_EQ(std::string(bytes.begin(), bytes.end()), content.substr(position, bytes.size())) << position;
        position += bytes.size();
        break;
      }
      default: {
        if (left == 0) break;
        const std::size_t buffered = file.Buffered();
        std::vector<std::uint8_t> bytes(1 + random() % 100000);
        const std::size_t got = file.ReadSome(bytes);
        ASSERT_GE(got, 1u);
        ASSERT_LE(got, std::min(bytes.size(), left));
        if (buffered > 0) {
          ASSERT_EQ(got, std::min(bytes.size(), buffered)) << "only what was buffered";
        }
        ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(got)), content.substr(position, got));
        position += got;
        break;
      }
    }
  }
}

}  // namespace plenthor::runtime
