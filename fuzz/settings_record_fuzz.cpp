// Arbitrary 0 to 4000 bytes as "Plenthor.cfg": loading reads only inside the slots or fails cleanly,
// and storing rewrites the first record alone.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "form/settings_file.hpp"
#include "fuzz/fuzz_check.hpp"
#include "fuzz/fuzz_folder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace plenthor;
  if (size > 4000) return 0;
  static const bool in_folder = chdir(fuzz::ScratchFolder().c_str()) == 0;
  FUZZ_CHECK(in_folder);
  const std::string original(reinterpret_cast<const char*>(data), size);
  fuzz::WriteFile(form::kSettingsFileName, original);

  form::SettingsFile settings;
  app::MainPanel record;
  // A file shorter than a record gives none, and says why; a whole record always loads.
  const form::SettingsLoad loaded = settings.Load();
  FUZZ_CHECK(loaded.record.has_value() == (size >= form::kSettingsRecordBytes));
  FUZZ_CHECK(loaded.record.has_value() || !loaded.problem.empty());
  if (loaded.record) record = *loaded.record;
  FUZZ_CHECK(record.max_ram.size() <= 15 && record.tile_file.size() <= 255 && record.label.size() <= 255);

  settings.Store(record);
  const std::string stored = fuzz::ReadFile(form::kSettingsFileName);
  FUZZ_CHECK(stored.size() == std::max(size, form::kSettingsRecordBytes));
  FUZZ_CHECK(stored.substr(form::kSettingsRecordBytes) ==
             original.substr(std::min(size, form::kSettingsRecordBytes)));

  form::SettingsFile again;
  const std::optional<app::MainPanel> reloaded = again.Load().record;
  FUZZ_CHECK(reloaded && reloaded->tile_file == record.tile_file && reloaded->map_file == record.map_file &&
             reloaded->palette_file == record.palette_file && reloaded->export_folder == record.export_folder &&
             reloaded->base_path == record.base_path && reloaded->label == record.label &&
             reloaded->max_ram == record.max_ram);
  return 0;
}
