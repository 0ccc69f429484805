// Load and store of the settings record through a shared read/write record file.
#include "form/settings_file.hpp"

#include <functional>

#include "runtime/file_system.hpp"
#include "runtime/input_file.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::form {
namespace {

// The text of the error `operation` raises, or empty. The settings are the one place where a failed
// file operation is reported as a line instead of stopping the handler: the window must start.
std::string FailureOf(const std::function<void()>& operation) {
  try {
    operation();
    return {};
  } catch (const runtime::RuntimeError& error) {
    return error.text();
  }
}

// Reads the record into `record`, or returns why there is none: too few bytes. It is read through
// a read-only handle of its own, so a write-protected file still gives its record.
std::string ReadRecord(std::optional<app::MainPanel>& record) {
  runtime::InputFile input(kSettingsFileName);
  const std::uint64_t size = input.Size();
  if (size == 0) return "it is empty";
  if (size < kSettingsRecordBytes) {
    return "it is cut short (" + std::to_string(size) + " of " + std::to_string(kSettingsRecordBytes) + " bytes)";
  }
  SettingsBytes bytes{};
  input.Read(bytes);
  record = DecodeSettingsRecord(bytes);
  return {};
}

// "Settings not read from Plenthor.cfg: File access denied"
std::string SettingsLine(const char* what, const std::string& why) {
  return std::string("Settings ") + what + " " + kSettingsFileName + ": " + why;
}

}  // namespace

void SettingsFile::OpenOrCreate() {
  if (runtime::FileExists(kSettingsFileName)) {
    file_.OpenExisting(kSettingsFileName);
  } else {
    file_.Create(kSettingsFileName);
  }
  open_ = true;
}

SettingsLoad SettingsFile::Load() {
  SettingsLoad load;
  std::string unread;
  if (runtime::FileExists(kSettingsFileName)) {
    std::string cut;
    unread = FailureOf([&] { cut = ReadRecord(load.record); });
    if (unread.empty()) unread = cut;
  }
  const std::string unkept = FailureOf([this] { OpenOrCreate(); });
  if (!unread.empty()) {
    load.problem = SettingsLine("not read from", unread);
  } else if (!unkept.empty()) {
    load.problem = SettingsLine("will not be saved to", unkept);
  }
  return load;
}

void SettingsFile::Store(const app::MainPanel& panel) {
  const SettingsBytes bytes = EncodeSettingsRecord(panel);
  try {
    // Load may have found no file it could keep; the user may have mended that since.
    if (!open_) OpenOrCreate();
    file_.WriteRecord(0, bytes);
    file_.Close();
    open_ = false;
  } catch (const runtime::RuntimeError& error) {
    throw runtime::RuntimeError(SettingsLine("not saved to", error.text()), error.code());
  }
}

}  // namespace plenthor::form
