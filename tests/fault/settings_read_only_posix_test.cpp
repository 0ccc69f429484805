// The settings file on a file system mounted read-only: it can be read but never kept, and the
// line at the start gives the reason that matters most to the user.
#include <gtest/gtest.h>

#include <filesystem>

#include "form/settings_file.hpp"
#include "tests/support/expect_error.hpp"
#include "tests/support/read_only_mount_posix.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::form {
namespace {

TEST(SettingsFileReadOnly, TheStartLineGivesTheReadsReasonBeforeTheKeepsOne) {
  struct Case {
    const char* name;
    std::string content;
    std::string problem;
    bool loads;
  };
  std::string record(kSettingsRecordBytes, '\0');
  record[1536] = 2;
  record[1537] = '$';
  record[1538] = '8';
  const std::vector<Case> cases = {
      // Neither read nor kept: why there is no record is what the user needs to hear.
      {"empty", "", "Settings not read from Plenthor.cfg: it is empty", false},
      {"cut short", std::string(100, '\0'), "Settings not read from Plenthor.cfg: it is cut short (100 of 1552 bytes)",
       false},
      // Read but not kept: the record loads and the line says the settings will not be saved.
      {"whole record", record, "Settings will not be saved to Plenthor.cfg: Read-only file system", true},
  };
  for (const Case& c : cases) {
    testing::TempFolder folder;
    const std::filesystem::path card = folder.path() / "card";
    std::filesystem::create_directory(card);
    const testing::ReadOnlyMount mount(card, [&] { testing::WriteFile((card / kSettingsFileName).string(), c.content); });
    if (!mount.made()) GTEST_SKIP() << mount.why();
    testing::CurrentDirectoryGuard in_card(card);
    SettingsFile settings;
    const SettingsLoad loaded = settings.Load();
    EXPECT_EQ(loaded.problem, c.problem) << c.name;
    EXPECT_EQ(loaded.record.has_value(), c.loads) << c.name;
    if (c.loads) {
      EXPECT_EQ(loaded.record->max_ram, "$8") << c.name;
    }
    testing::ExpectErrorText([&] { settings.Store(loaded.record.value_or(app::MainPanel{})); },
                             "Settings not saved to Plenthor.cfg: Read-only file system");
  }
}

}  // namespace
}  // namespace plenthor::form
