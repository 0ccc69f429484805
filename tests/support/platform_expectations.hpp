// Where Windows and POSIX report the same situation differently, the tests name both here.
#pragma once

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
// An output that would be created there: both platforms say the folder is missing.
inline constexpr const char* kMissingOutputFolderText = "Folder not found";

// A folder opened as a file: both platforms say it is one (POSIX from EISDIR, Windows by asking
// what the name is when access was denied).
inline constexpr const char* kFolderAsFileText = "Is a folder, not a file";

}  // namespace plenthor::testing
