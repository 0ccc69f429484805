// Codes of failed Windows API calls, which are the codes of file operations users see.
#pragma once

#include <cstdint>

namespace plenthor::runtime {

// The code of a file operation for a GetLastError() value: the same number, except the ends of a
// disk and of a file, which read as "Disk full" and "Read beyond end of file".
int InOutCodeFromWindowsError(std::uint32_t error);

// Throws the InOutError that belongs to GetLastError().
[[noreturn]] void ThrowLastError();

}  // namespace plenthor::runtime
