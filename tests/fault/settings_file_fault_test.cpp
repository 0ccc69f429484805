// The settings file as users leave it: empty, short, longer than a record, or with lengths beyond their slots.
#include <gtest/gtest.h>

#include "form/settings_file.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::form {
namespace {

struct StoredCase {
  const char* name;
  std::string content;
  std::string problem;     // the start's line; empty when the record loads
  std::string max_ram;     // as loaded, when it loads
  std::size_t size_after;  // after the store at close
};

std::string Record(std::uint8_t ram_length, char fill) {
  std::string record(kSettingsRecordBytes, fill);
  for (std::size_t slot = 0; slot < 1536; slot += 256) record[slot] = 0;
  record[1536] = static_cast<char>(ram_length);
  return record;
}

// A start without a record: every text empty, the RAM budget too.
app::MainPanel NoRecord() {
  app::MainPanel panel;
  panel.max_ram.clear();
  return panel;
}

TEST(SettingsFileFaults, LoadAndStoreWhateverTheFileHolds) {
  const std::vector<StoredCase> cases = {
      {"empty", "", "Settings not read from Plenthor.cfg: it is empty", "", kSettingsRecordBytes},
      {"short",
       std::string(1551, '\x03'),
       "Settings not read from Plenthor.cfg: it is cut short (1551 of 1552 bytes)",
       "",
       kSettingsRecordBytes},
      {"exact", Record(4, '7'), "", "7777", kSettingsRecordBytes},
      {"longer", Record(2, '5') + "tail bytes", "", "55", kSettingsRecordBytes + 10},
      {"length beyond slot", Record(255, '9'), "", std::string(15, '9'), kSettingsRecordBytes},
  };
  for (const StoredCase& c : cases) {
    testing::TempFolder folder;
    testing::CurrentDirectoryGuard in_folder(folder.path());
    folder.Write(kSettingsFileName, c.content);
    SettingsFile settings;
    const SettingsLoad loaded = settings.Load();
    EXPECT_EQ(loaded.problem, c.problem) << c.name;
    EXPECT_EQ(loaded.record.has_value(), c.problem.empty()) << c.name;
    app::MainPanel record = loaded.record.value_or(NoRecord());
    EXPECT_EQ(record.max_ram, c.max_ram) << c.name;
    EXPECT_EQ(record.tile_file, "") << c.name;
    record.label = "closed";
    settings.Store(record);
    const std::string after = testing::ReadText(folder.File(kSettingsFileName));
    EXPECT_EQ(after.size(), c.size_after) << c.name;
    if (c.content.size() > kSettingsRecordBytes) {
      EXPECT_EQ(after.substr(kSettingsRecordBytes), c.content.substr(kSettingsRecordBytes)) << c.name;
    }
    SettingsFile next_start;
    EXPECT_EQ(next_start.Load().record.value_or(NoRecord()).label, "closed") << c.name;
  }
}

}  // namespace
}  // namespace plenthor::form
