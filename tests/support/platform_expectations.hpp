// Where Windows and POSIX report the same situation differently, the tests name both here.
#pragma once

#include <fstream>

namespace plenthor::testing {

#ifdef _WIN32
inline constexpr bool kWindows = true;
#else
inline constexpr bool kWindows = false;
#endif

// A path through a folder that does not exist: POSIX finds no such file (ENOENT), Windows no such
// path (ERROR_PATH_NOT_FOUND, 3).
inline constexpr int kMissingFolderCode = kWindows ? 3 : 2;
inline constexpr const char* kMissingFolderText = kWindows ? "Invalid filename" : "File not found";

// A folder opened as a file: POSIX says it is one (EISDIR); Windows denies access (5), and says it
// is a folder only where the opening code asks what the name is.
inline constexpr const char* kFolderAsFileText = kWindows ? "File access denied" : "Is a folder, not a file";

// A device that takes no byte: Linux's /dev/full, which Wine (where the Windows tests run) shows
// on drive Z:, and whose WriteFile fails with ERROR_DISK_FULL.
inline constexpr const char* kFullDevice = kWindows ? "Z:\\dev\\full" : "/dev/full";

// Whether kFullDevice is there to write to (std::filesystem cannot see devices through Wine's Z:).
inline bool HasFullDevice() { return std::ofstream(kFullDevice, std::ios::binary | std::ios::app).is_open(); }

}  // namespace plenthor::testing
