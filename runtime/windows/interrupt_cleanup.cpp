// Live temporary files removed on Ctrl+C, Ctrl+Break and when the console closes. The handler runs
// on a thread of its own while the command goes on; a file still open is removed once its handle
// closes, as the process ends.
#include "runtime/temporary_files.hpp"
#include "runtime/windows/windows_api.hpp"

namespace plenthor::runtime::platform {
namespace {

BOOL WINAPI RemoveThenEnd(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      RemoveLiveTemporaries();
      break;
    default:
      break;
  }
  // Not handled: the next handler, in the end the system's, ends the process as it would have.
  return FALSE;
}

}  // namespace

void RemoveNow(const wchar_t* name) noexcept { ::DeleteFileW(name); }

void RemoveTemporariesWhenInterrupted() { ::SetConsoleCtrlHandler(RemoveThenEnd, TRUE); }

}  // namespace plenthor::runtime::platform
