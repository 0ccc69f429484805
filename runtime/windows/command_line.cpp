// Windows keeps the command line as UTF-16 and translates "\n" on text-mode streams; neither may reach users.
#include "runtime/command_line.hpp"

#include "runtime/windows/windows_api.hpp"

// shellapi.h needs the types of windows.h first.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "runtime/windows/wide_text.hpp"

namespace plenthor::runtime {

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
  // argv went through the ANSI code page, which turns other characters into "?": read the wide line.
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return {argv, argv + argc};
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) arguments.push_back(Narrow(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

void UseBinaryStandardStreams() {
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
}

// Windows has no SIGPIPE: a write to a closed pipe already just fails.
void KeepRunningWhenOutputCloses() {}

// A console or a pipe has no file index to compare; only a file standard output was redirected to
// can be named.
bool IsStandardOutput(const std::string& name) {
  if (name.empty()) return false;
  BY_HANDLE_FILE_INFORMATION output{};
  if (::GetFileInformationByHandle(::GetStdHandle(STD_OUTPUT_HANDLE), &output) == 0) return false;
  const HANDLE handle = ::CreateFileW(Widen(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION named{};
  const bool known = ::GetFileInformationByHandle(handle, &named) != 0;
  ::CloseHandle(handle);
  return known && named.dwVolumeSerialNumber == output.dwVolumeSerialNumber &&
         named.nFileIndexHigh == output.nFileIndexHigh && named.nFileIndexLow == output.nFileIndexLow;
}

}  // namespace plenthor::runtime
