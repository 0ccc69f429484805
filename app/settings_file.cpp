// Load and store of the settings record through a shared read/write record file.
#include "app/settings_file.hpp"

#include "runtime/file_system.hpp"

namespace plenthor::app {

std::optional<SettingsRecord> SettingsFile::Load() {
  if (!runtime::FileExists(kSettingsFileName)) {
    file_.Create(kSettingsFileName);
    return std::nullopt;
  }
  file_.OpenExisting(kSettingsFileName);
  SettingsBytes bytes{};
  file_.ReadRecord(0, bytes);
  return DecodeSettingsRecord(bytes);
}

void SettingsFile::Store(const SettingsRecord& record, bool utf8) {
  const SettingsBytes bytes = EncodeSettingsRecord(record, utf8);
  file_.WriteRecord(0, bytes);
  file_.Close();
}

}  // namespace plenthor::app
