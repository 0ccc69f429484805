// errno values turned into the codes of file operations, never into another code's text.
#include <gtest/gtest.h>

#include <cerrno>

#include "runtime/posix/errno_codes.hpp"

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

}  // namespace
}  // namespace plenthor::runtime
