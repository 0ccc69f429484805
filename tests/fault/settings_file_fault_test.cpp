// The settings file as users leave it: empty, short, longer than a record, or with lengths beyond their slots.
#include <gtest/gtest.h>

#include "app/settings_file.hpp"
#include "runtime/runtime_error.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::app {
namespace {

struct StoredCase {
  const char* name;
  std::string content;
  bool loads;              // false: "Read beyond end of file"
  std::string max_ram;     // as loaded, when it loads
  std::size_t size_after;  // after the store at close
};

std::string Record(std::uint8_t ram_length, char fill) {
  std::string record(kSettingsRecordBytes, fill);
  for (std::size_t slot = 0; slot < 1536; slot += 256) record[slot] = 0;
  record[1536] = static_cast<char>(ram_length);
  return record;
}

TEST(SettingsFileFaults, LoadAndStoreWhateverTheFileHolds) {
  const std::vector<StoredCase> cases = {
      {"empty", "", false, "", kSettingsRecordBytes},
      {"short", std::string(1551, '\x03'), false, "", kSettingsRecordBytes},
      {"exact", Record(4, '7'), true, "7777", kSettingsRecordBytes},
      {"longer", Record(2, '5') + "tail bytes", true, "55", kSettingsRecordBytes + 10},
      {"length beyond slot", Record(255, '9'), true, std::string(15, '9'), kSettingsRecordBytes},
  };
  for (const StoredCase& c : cases) {
    testing::TempFolder folder;
    testing::CurrentDirectoryGuard in_folder(folder.path());
    folder.Write(kSettingsFileName, c.content);
    SettingsFile settings;
    SettingsRecord record;
    try {
      const std::optional<SettingsRecord> loaded = settings.Load();
      ASSERT_TRUE(loaded.has_value()) << c.name;
      EXPECT_TRUE(c.loads) << c.name;
      EXPECT_EQ(loaded->max_ram, c.max_ram) << c.name;
      EXPECT_EQ(loaded->tile_file, "") << c.name;
      record = *loaded;
    } catch (const runtime::InOutError& error) {
      EXPECT_FALSE(c.loads) << c.name;
      EXPECT_STREQ(error.what(), "Read beyond end of file") << c.name;
    }
    record.label = "closed";
    settings.Store(record, true);
    const std::string after = testing::ReadText(folder.File(kSettingsFileName));
    EXPECT_EQ(after.size(), c.size_after) << c.name;
    if (c.content.size() > kSettingsRecordBytes) {
      EXPECT_EQ(after.substr(kSettingsRecordBytes), c.content.substr(kSettingsRecordBytes)) << c.name;
    }
    SettingsFile next_start;
    EXPECT_EQ(next_start.Load()->label, "closed") << c.name;
  }
}

}  // namespace
}  // namespace plenthor::app
