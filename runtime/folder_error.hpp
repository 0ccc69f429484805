// A folder named where a file is expected. POSIX says EISDIR and Windows says access denied; users
// are told what it is, while the code stays that of a denied access, as Windows reports it.
#pragma once

#include "runtime/runtime_error.hpp"

namespace plenthor::runtime {

inline constexpr const char* kFolderNotFileText = "Is a folder, not a file";

[[noreturn]] inline void ThrowFolderNotFile() { throw RuntimeError(kFolderNotFileText, io_code::kAccessDenied); }

}  // namespace plenthor::runtime
