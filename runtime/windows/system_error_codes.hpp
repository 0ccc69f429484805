// Codes of failed Windows API calls, which are the codes of file operations users see.
#pragma once

#include <cstdint>
#include <string>

namespace plenthor::runtime {

// The code of a file operation for a GetLastError() value: the same number, except the ends of a
// disk and of a file, which read as "Disk full" and "Read beyond end of file".
int InOutCodeFromWindowsError(std::uint32_t error);

// Throws the InOutError that belongs to GetLastError().
[[noreturn]] void ThrowLastError();

// As ThrowLastError, for an operation on the file `name`: Windows denies access to a folder opened
// as a file, and the error then says it is a folder.
[[noreturn]] void ThrowLastErrorAbout(const std::string& name);

}  // namespace plenthor::runtime
