// GetLastError() codes pass straight through; only the two "end" conditions have codes of their own.
#include "runtime/windows/system_error_codes.hpp"

#include "runtime/folder_error.hpp"
#include "runtime/runtime_error.hpp"
#include "runtime/windows/wide_text.hpp"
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

namespace {

[[noreturn]] void ThrowWindowsError(DWORD error) {
  if (error == ERROR_WRITE_PROTECT) throw RuntimeError(kReadOnlyFileSystemText, static_cast<int>(error));
  throw InOutError(InOutCodeFromWindowsError(error));
}

}  // namespace

void ThrowLastError() { ThrowWindowsError(::GetLastError()); }

void ThrowLastErrorAbout(const std::string& name) {
  // Read before anything else can overwrite it.
  const DWORD error = ::GetLastError();
  if (error == ERROR_ACCESS_DENIED) {
    const DWORD attributes = ::GetFileAttributesW(Widen(name).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) ThrowFolderNotFile();
  }
  ThrowWindowsError(error);
}

}  // namespace plenthor::runtime
