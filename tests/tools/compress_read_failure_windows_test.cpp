// The raw plane compressor when its input opens but cannot be read: a range another process locked.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/expect_error.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/hex_to_tile.hpp"

namespace plenthor::tools {
namespace {

TEST(FourCompression, AnInputThatCannotBeReadLeavesTheEarlierStreamAsItWas) {
  testing::TempFolder folder;
  const std::string input = folder.Write("tiles.bin", std::string(5000, 'x'));
  const std::string earlier = folder.Write("tiles.bin.cbn", std::string("earlier\0stream", 14));
  const HANDLE holder = ::CreateFileW(testing::Utf8Path(input).c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  // Opening still succeeds; every read of the locked range fails with ERROR_LOCK_VIOLATION (33).
  OVERLAPPED range{};
  ASSERT_TRUE(::LockFileEx(holder, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 5000, 0, &range));
  testing::ExpectErrorText([&] { FourCompression(input); }, "I/O error 33");
  ::UnlockFileEx(holder, 0, 5000, 0, &range);
  ::CloseHandle(holder);
  EXPECT_EQ(testing::ReadText(earlier), std::string("earlier\0stream", 14));
}

}  // namespace
}  // namespace plenthor::tools
