// GetLastError() codes are the codes users see; only the ends of a disk and of a file are renamed.
#include <gtest/gtest.h>

#include "runtime/runtime_error.hpp"
#include "runtime/windows/system_error_codes.hpp"
#include "runtime/windows/windows_api.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::runtime {
namespace {

TEST(WindowsErrorCodes, PassStraightThroughExceptTheEnds) {
  struct Case {
    std::uint32_t error;  // what GetLastError() returned
    const char* text;
  };
  for (const Case& c : {Case{2, "File not found"},           // ERROR_FILE_NOT_FOUND
                        Case{3, "Invalid filename"},         // ERROR_PATH_NOT_FOUND
                        Case{4, "Too many open files"},      // ERROR_TOO_MANY_OPEN_FILES
                        Case{5, "File access denied"},       // ERROR_ACCESS_DENIED
                        Case{32, "I/O error 32"},            // ERROR_SHARING_VIOLATION
                        Case{38, "Read beyond end of file"},  // ERROR_HANDLE_EOF
                        Case{39, "Disk full"},               // ERROR_HANDLE_DISK_FULL
                        Case{112, "Disk full"},              // ERROR_DISK_FULL
                        Case{123, "I/O error 123"}}) {       // ERROR_INVALID_NAME
    EXPECT_EQ(std::string(InOutError(InOutCodeFromWindowsError(c.error)).what()), c.text) << c.error;
  }
}

// Access denied to a name that is a folder says so, a write-protected disk that it is read-only;
// any other denial or error keeps its own text.
TEST(WindowsErrorCodes, AccessDeniedToAFolderSaysItIsAFolder) {
  testing::TempFolder folder;
  const std::string file = folder.Write("plain.bin", "x");
  struct Case {
    DWORD error;
    std::string name;
    const char* text;
  };
  for (const Case& c : {Case{ERROR_ACCESS_DENIED, folder.path().string(), "Is a folder, not a file"},
                        Case{ERROR_ACCESS_DENIED, file, "File access denied"},
                        Case{ERROR_ACCESS_DENIED, folder.File("missing"), "File access denied"},
                        Case{ERROR_SHARING_VIOLATION, folder.path().string(), "I/O error 32"},
                        Case{ERROR_WRITE_PROTECT, file, "Read-only file system"},
                        Case{ERROR_FILE_NOT_FOUND, folder.path().string(), "File not found"}}) {
    try {
      ::SetLastError(c.error);
      ThrowLastErrorAbout(c.name);
    } catch (const RuntimeError& error) {
      EXPECT_STREQ(error.what(), c.text) << c.error << " " << c.name;
      EXPECT_EQ(error.code(), static_cast<int>(c.error)) << c.error << " " << c.name;
    }
  }
}

}  // namespace
}  // namespace plenthor::runtime
