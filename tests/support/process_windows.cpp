// CreateProcessW with standard output and error sent to files, read back after the child ends.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <stdexcept>

#include "tests/support/process.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::testing {
namespace {

// One argument quoted so that the child's CommandLineToArgvW gives it back unchanged.
std::wstring Quoted(const std::wstring& argument) {
  // An empty argument needs quotes or it would vanish from the command line. Backslashes alone
  // need none, since they are literal unless a quote follows.
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
  std::wstring quoted = L"\"";
  // The length of the current run of backslashes, held back until the next character shows whether
  // they must be doubled. For a\"b the run is 1, so three backslashes go before the quote:
  // "a\\\"b".
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote itself escaped.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  // A run at the end meets the closing quote, so it is doubled too; otherwise the last backslash
  // would escape that quote and the argument would run on into the next one.
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

HANDLE InheritableFile(const std::filesystem::path& path, DWORD access, DWORD disposition) {
  // TRUE makes the handle inheritable; without it the child could not use it as a standard stream.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE handle = ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileW reports failure with INVALID_HANDLE_VALUE, not with null.
  if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + Utf8String(path));
  return handle;
}

// A pipe already holding `content` with its writing end closed; returns the inheritable reading end.
HANDLE FilledPipe(const std::string& content) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  // The buffer is asked to be larger than the content because the write below happens before any
  // child exists to read; a full pipe would block it forever. Both ends start inheritable, so the
  // writing end is then taken out of inheritance: a copy of it in the child would keep the child
  // from ever seeing the end of its input.
  if (!::CreatePipe(&read_end, &write_end, &inherit, static_cast<DWORD>(content.size() + 4096))) {
    throw std::runtime_error("CreatePipe failed");
  }
  ::SetHandleInformation(write_end, HANDLE_FLAG_INHERIT, 0);
  DWORD written = 0;
  if (!content.empty() && (!::WriteFile(write_end, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) ||
                           written != content.size())) {
    throw std::runtime_error("pipe write failed");
  }
  ::CloseHandle(write_end);
  return read_end;
}

// The inheritable writing end of a pipe whose reading end is already closed.
HANDLE ReaderlessPipe() {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  // With the only reader closed at once, a write by the child fails instead of waiting.
  if (!::CreatePipe(&read_end, &write_end, &inherit, 0)) throw std::runtime_error("CreatePipe failed");
  ::CloseHandle(read_end);
  return write_end;
}

// Wine reports a child that died while its loader was still setting it up, before any of the
// program's own code ran, as ERROR_INTERNAL_ERROR. It comes seldom and at random (in two CI runs of
// some thirty); nothing of the program has run, so starting it again is safe, and is
// said on standard error so that a retried start stays visible in the test log.
constexpr int kStartAttempts = 3;

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& working_folder, const ProcessStreams& streams) {
  TempFolder capture;
  const std::string out_file = capture.File("out");
  const std::string err_file = capture.File("err");

  std::wstring command_line = Quoted(Utf8Path(program).wstring());
  for (const std::string& argument : arguments) command_line += L" " + Quoted(Utf8Path(argument).wstring());

  PROCESS_INFORMATION child{};
  for (int attempt = 1;; ++attempt) {
    // Each attempt gets fresh streams: a pipe's content is read once, and the files start empty.
    const HANDLE in =
        streams.input_is_pipe ? FilledPipe(streams.input) : InheritableFile(L"NUL", GENERIC_READ, OPEN_EXISTING);
    const HANDLE out = streams.output_closed ? ReaderlessPipe()
                                             : InheritableFile(Utf8Path(out_file), GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE err = InheritableFile(Utf8Path(err_file), GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    std::wstring writable_command_line = command_line;  // CreateProcessW may write into it
    const BOOL started = ::CreateProcessW(Utf8Path(program).c_str(), writable_command_line.data(), nullptr, nullptr,
                                          TRUE, 0, nullptr, working_folder.c_str(), &startup, &child);
    const DWORD start_error = started ? 0 : ::GetLastError();
    ::CloseHandle(in);
    ::CloseHandle(out);
    ::CloseHandle(err);
    if (started) break;
    // What the loader said, if anything, helps tell a lasting fault from a passing one.
    const std::string said = ReadText(err_file);
    if (start_error == ERROR_INTERNAL_ERROR && attempt < kStartAttempts) {
      std::fprintf(stderr, "note: %s did not start (error %lu%s%s); starting it again\n", program.c_str(),
                   static_cast<unsigned long>(start_error), said.empty() ? "" : ": ", said.c_str());
      continue;
    }
    throw std::runtime_error("cannot start " + program + " (error " + std::to_string(start_error) +
                             (attempt > 1 ? ", attempt " + std::to_string(attempt) : "") + ")" +
                             (said.empty() ? "" : ": " + said));
  }

  ::WaitForSingleObject(child.hProcess, INFINITE);
  DWORD exit_code = 0;
  ::GetExitCodeProcess(child.hProcess, &exit_code);
  ::CloseHandle(child.hThread);
  ::CloseHandle(child.hProcess);

  ProcessResult result;
  result.exit_status = static_cast<int>(exit_code);
  if (!streams.output_closed) result.out = ReadText(out_file);
  result.err = ReadText(err_file);
  return result;
}

std::string CliPath() {
  // Every program of the build lands in one folder, so the CLI sits beside this test program.
  std::wstring self(MAX_PATH, L'\0');
  // The call returns the length without the terminating null, so the resize cuts off the unused
  // tail that would otherwise become part of the path.
  self.resize(::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
  return Utf8String(std::filesystem::path(self).parent_path() / PLENTHOR_CLI_NAME);
}

ProcessResult RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& working_folder,
                     const ProcessStreams& streams) {
  return RunProcess(CliPath(), arguments, working_folder, streams);
}

}  // namespace plenthor::testing
