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

}  // namespace plenthor::runtime
