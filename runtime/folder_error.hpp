// A folder named where a file is expected. POSIX says EISDIR and Windows says access denied; users
// are told what it is, while the code stays that of a denied access, as Windows reports it.
#pragma once

#include "runtime/runtime_error.hpp"

namespace plenthor::runtime {

inline constexpr const char* kFolderNotFileText = "Is a folder, not a file";

[[noreturn]] inline void ThrowFolderNotFile() { throw RuntimeError(kFolderNotFileText, io_code::kAccessDenied); }

// An output named in a folder that does not exist: POSIX says the file is not found, Windows that
// the path is not; users are told that it is the folder that is missing, with Windows' code for a
// missing path.
inline constexpr const char* kFolderNotFoundText = "Folder not found";

[[noreturn]] inline void ThrowFolderNotFound() { throw RuntimeError(kFolderNotFoundText, io_code::kInvalidFilename); }

}  // namespace plenthor::runtime
