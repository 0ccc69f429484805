// Live temporary files removed on SIGINT, SIGTERM and SIGHUP; then the signal ends the process as
// it would have, so the exit status still shows it.
#include <signal.h>
#include <unistd.h>

#include "runtime/temporary_files.hpp"

namespace plenthor::runtime::platform {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

void RemoveThenEnd(int signal_number) {
  RemoveLiveTemporaries();
  // The signal stays blocked until this handler returns; then, with the default action back, it
  // ends the process.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  ::sigemptyset(&default_action.sa_mask);
  ::sigaction(signal_number, &default_action, nullptr);
  ::raise(signal_number);
}

}  // namespace

void RemoveNow(const char* name) noexcept { ::unlink(name); }

void RemoveTemporariesWhenInterrupted() {
  for (const int signal_number : kEndingSignals) {
    struct sigaction current {};
    if (::sigaction(signal_number, nullptr, &current) != 0) continue;
    // Ignored (nohup, a background job) or handled by someone else: theirs to decide.
    if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = RemoveThenEnd;
    ::sigemptyset(&action.sa_mask);
    for (const int other : kEndingSignals) ::sigaddset(&action.sa_mask, other);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace plenthor::runtime::platform
