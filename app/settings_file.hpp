// "Plenthor.cfg" in the current directory: opened at start, written back and closed at the end.
#pragma once

#include <optional>

#include "app/settings_record.hpp"
#include "runtime/record_file.hpp"

namespace plenthor::app {

inline constexpr const char* kSettingsFileName = "Plenthor.cfg";

class SettingsFile {
 public:
  SettingsFile() : file_(kSettingsRecordBytes) {}

  // Opens the file, or creates it empty and returns no record. An existing file shorter than a
  // record raises "Read beyond end of file" and stays open, so Store can complete it; a file that
  // cannot be opened raises its error and stays closed.
  std::optional<SettingsRecord> Load();

  // Writes the record over the file's first 1552 bytes and closes the file; a file that is not
  // open raises "I/O error 103". `utf8` says the texts are UTF-8, so cuts keep whole characters.
  void Store(const SettingsRecord& record, bool utf8);

 private:
  runtime::RecordFile file_;
};

}  // namespace plenthor::app
