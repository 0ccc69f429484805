// errno values turned into the codes of file operations, never into another code's text.
#include <gtest/gtest.h>

#include <cerrno>

#include "runtime/posix/errno_codes.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::runtime {
namespace {

TEST(InOutError, MapsErrnoWithoutBorrowingAnotherCodesText) {
  struct Case {
    int error_number;
    int code;
  };
  for (const Case& c : {Case{ENOENT, 2}, Case{ENOTDIR, 3}, Case{ENAMETOOLONG, 3}, Case{EMFILE, 4}, Case{ENFILE, 4},
                        Case{EACCES, 5}, Case{EPERM, 5}, Case{EISDIR, 5}, Case{EROFS, 5}, Case{ENOSPC, 101},
                        Case{EEXIST, 80}}) {
    EXPECT_EQ(InOutCodeFromErrno(c.error_number), c.code) << c.error_number;
  }
  for (int error_number : {EIO, EINTR, ENETDOWN, ENETUNREACH, ECONNABORTED}) {
    const int code = InOutCodeFromErrno(error_number);
    EXPECT_TRUE(code != 2 && code != 3 && code != 4 && code != 5 && code != 80 && code != 100 && code != 101 &&
                code != 103)
        << error_number << " read as " << code;
  }
}

// Only a folder reads as a folder and only a read-only file system as one; every other refusal of
// access keeps the text users know.
TEST(InOutError, ThrownFromErrnoSaysWhenTheNameIsAFolder) {
  struct Case {
    int error_number;
    const char* text;
  };
  for (const Case& c : {Case{EISDIR, "Is a folder, not a file"}, Case{EACCES, "File access denied"},
                        Case{EPERM, "File access denied"}, Case{EROFS, "Read-only file system"},
                        Case{ENOTDIR, "Invalid filename"}, Case{ENOENT, "File not found"}}) {
    try {
      ThrowFromErrno(c.error_number);
    } catch (const RuntimeError& error) {
      EXPECT_STREQ(error.what(), c.text) << c.error_number;
      EXPECT_EQ(error.code(), InOutCodeFromErrno(c.error_number)) << c.error_number;
    }
  }
}

}  // namespace
}  // namespace plenthor::runtime
