// GetLastError() codes pass straight through; only the two "end" conditions have codes of their own.
#include "runtime/windows/system_error_codes.hpp"

#include "runtime/runtime_error.hpp"
#include "runtime/windows/windows_api.hpp"

namespace plenthor::runtime {

int InOutCodeFromWindowsError(std::uint32_t error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return io_code::kDiskFull;
    case ERROR_HANDLE_EOF: return io_code::kReadBeyondEnd;
    default: return static_cast<int>(error);
  }
}

void ThrowLastError() { throw InOutError(InOutCodeFromWindowsError(::GetLastError())); }

}  // namespace plenthor::runtime
