// The temporary files the process is writing, removed when a signal (SIGINT, SIGTERM, SIGHUP) or a
// console event (Ctrl+C, Ctrl+Break, the console closed) ends the process before they are renamed.
#pragma once

#include <filesystem>
#include <string>

namespace plenthor::runtime {

// Registers `name` while it lives. The first one installs the handlers that remove every registered
// file and then end the process as the signal or event would have; a signal the process ignores,
// or one that already has a handler, is left as it is.
class LiveTemporary {
 public:
  LiveTemporary() = default;
  explicit LiveTemporary(const std::string& name);
  ~LiveTemporary() { Forget(); }
  LiveTemporary(LiveTemporary&& other) noexcept;
  LiveTemporary& operator=(LiveTemporary&& other) noexcept;
  LiveTemporary(const LiveTemporary&) = delete;
  LiveTemporary& operator=(const LiveTemporary&) = delete;

  // The file took its final name or is gone: nothing left to remove.
  void Forget() noexcept;

 private:
  int slot_ = -1;
};

// For the handlers only: removes every registered file. Safe in a signal handler and in the
// console's handler thread: it takes no lock and allocates nothing.
void RemoveLiveTemporaries() noexcept;

namespace platform {
// Removes one file by its absolute native name; safe where RemoveLiveTemporaries is.
void RemoveNow(const std::filesystem::path::value_type* name) noexcept;
// Installs the handlers; called once, by the first registration.
void RemoveTemporariesWhenInterrupted();
}  // namespace platform

}  // namespace plenthor::runtime
