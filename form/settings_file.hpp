// "Plenthor.cfg" in the current directory: opened at start, written back and closed at the end.
#pragma once

#include <optional>
#include <string>

#include "form/settings_record.hpp"
#include "runtime/record_file.hpp"

namespace plenthor::form {

inline constexpr const char* kSettingsFileName = "Plenthor.cfg";

// What the start found: the record, and a line for the message list when something was wrong.
struct SettingsLoad {
  std::optional<app::MainPanel> record;
  // Names the file and says what was wrong; empty when all went well.
  std::string problem;
};

class SettingsFile {
 public:
  SettingsFile() : file_(kSettingsRecordBytes) {}

  // Reads the record and keeps the file open for Store, or creates the file empty and reads
  // nothing. Raises nothing, so the window always starts: a file that is empty, cut short or cannot
  // be read gives no record, and one that cannot be kept open for writing still gives its record;
  // either way `problem` says so. A cut file stays open, so Store completes it.
  SettingsLoad Load();

  // Writes the record over the file's first 1552 bytes and closes the file, opening or creating it
  // first when Load could not. A failure raises an error whose text names the file.
  void Store(const app::MainPanel& panel);

 private:
  void OpenOrCreate();

  runtime::RecordFile file_;
  bool open_ = false;
};

}  // namespace plenthor::form
