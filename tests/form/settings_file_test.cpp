// The settings record's bytes and the settings file's failures, without a window.
#include "form/settings_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/runtime_error.hpp"
#include "tests/support/expect_error.hpp"
#include "tests/support/platform_expectations.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::form {
namespace {

// Each field of the main panel lands in its own slot and comes back from it, so no two swap places.
TEST(SettingsRecord, SlotsAtTheirOffsetsAndBack) {
  const app::MainPanel panel{.tile_file = "t.til",
                             .map_file = "m.map",
                             .palette_file = "p.pal",
                             .label = "lvl1",
                             .max_ram = "$400",
                             .base_path = "/art/level",
                             .export_folder = "/art"};
  const SettingsBytes bytes = EncodeSettingsRecord(panel);
  struct Case {
    std::size_t offset;
    std::string text;
    std::string app::MainPanel::*field;
  };
  for (const Case& c : {Case{0, "t.til", &app::MainPanel::tile_file}, Case{256, "m.map", &app::MainPanel::map_file},
                        Case{512, "p.pal", &app::MainPanel::palette_file},
                        Case{768, "/art", &app::MainPanel::export_folder},
                        Case{1024, "/art/level", &app::MainPanel::base_path},
                        Case{1280, "lvl1", &app::MainPanel::label}, Case{1536, "$400", &app::MainPanel::max_ram}}) {
    EXPECT_EQ(bytes[c.offset], c.text.size()) << c.offset;
    EXPECT_EQ(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(c.offset + 1),
                          bytes.begin() + static_cast<std::ptrdiff_t>(c.offset + 1 + c.text.size())),
              c.text);
  }
  const app::MainPanel back = DecodeSettingsRecord(bytes);
  EXPECT_EQ(back.tile_file, panel.tile_file);
  EXPECT_EQ(back.map_file, panel.map_file);
  EXPECT_EQ(back.palette_file, panel.palette_file);
  EXPECT_EQ(back.label, panel.label);
  EXPECT_EQ(back.max_ram, panel.max_ram);
  EXPECT_EQ(back.base_path, panel.base_path);
  EXPECT_EQ(back.export_folder, panel.export_folder);
}

TEST(SettingsRecord, AnEmptyRecordEmptiesEveryFieldTheRamBudgetIncluded) {
  // A stored empty budget stays empty: the window shows what was saved, not the default.
  const app::MainPanel panel = DecodeSettingsRecord(SettingsBytes{});
  EXPECT_EQ(panel.max_ram, "");
  EXPECT_EQ(panel.tile_file, "");
}

TEST(SettingsRecord, OverlongTextsAreCutToTheirSlotsLeavingTheNextSlotAlone) {
  const app::MainPanel record{.tile_file = std::string(300, 't'),
                              .map_file = "m.map",
                              .palette_file = "p.pal",
                              .label = "lvl1",
                              .max_ram = "$00000000000000000000",
                              .base_path = std::string(256, 'b'),
                              .export_folder = "/art"};
  const SettingsBytes bytes = EncodeSettingsRecord(record);
  struct Case {
    std::size_t offset;
    std::size_t length;
    char fill;
  };
  // tile file (slot 0) before the map file, base path (slot 4) before the label, RAM budget last.
  for (const Case& c : {Case{0, 255, 't'}, Case{1024, 255, 'b'}}) {
    EXPECT_EQ(bytes[c.offset], c.length) << c.offset;
    for (std::size_t i = 1; i <= c.length; ++i) ASSERT_EQ(bytes[c.offset + i], c.fill) << c.offset << " + " << i;
  }
  EXPECT_EQ(bytes[256], 5u);
  EXPECT_EQ(std::string(bytes.begin() + 257, bytes.begin() + 262), "m.map");
  EXPECT_EQ(bytes[1280], 4u);
  EXPECT_EQ(std::string(bytes.begin() + 1281, bytes.begin() + 1285), "lvl1");
  EXPECT_EQ(bytes[1536], 15u);
  EXPECT_EQ(std::string(bytes.begin() + 1537, bytes.end()), "$00000000000000");

  const app::MainPanel back = DecodeSettingsRecord(bytes);
  EXPECT_EQ(back.tile_file, std::string(255, 't'));
  EXPECT_EQ(back.map_file, "m.map");
  EXPECT_EQ(back.label, "lvl1");
  EXPECT_EQ(back.max_ram, "$00000000000000");
}

TEST(SettingsRecord, CutsKeepWholeCharacters) {
  const std::string two_byte = "\xC3\xA9";
  struct Case {
    std::string text;
    std::size_t max_bytes;
    std::string cut;
  };
  for (const Case& c : {Case{"abc", 3, "abc"}, Case{"abcd", 3, "abc"}, Case{"ab" + two_byte, 3, "ab"},
                        Case{"a" + two_byte + "b", 3, "a" + two_byte},
                        Case{"ab\xE2\x82\xAC", 4, "ab"}}) {
    EXPECT_EQ(CutText(c.text, c.max_bytes), c.cut);
  }
}

TEST(SettingsFile, ACutFileGivesNoRecordAndStaysOpenForTheStore) {
  testing::TempFolder folder;
  testing::CurrentDirectoryGuard in_folder(folder.path());
  folder.Write("Plenthor.cfg", "short");
  SettingsFile settings;
  const SettingsLoad load = settings.Load();
  EXPECT_FALSE(load.record.has_value());
  EXPECT_EQ(load.problem, "Settings not read from Plenthor.cfg: it is cut short (5 of 1552 bytes)");
  settings.Store({});
  EXPECT_EQ(testing::ReadBytes(folder.File("Plenthor.cfg")).size(), kSettingsRecordBytes);
}

TEST(SettingsFile, AStoreThatFailsNamesTheFileAndTheReason) {
  testing::TempFolder folder;
  testing::CurrentDirectoryGuard in_folder(folder.path());
  std::filesystem::create_directory(folder.path() / "Plenthor.cfg");
  SettingsFile settings;
  EXPECT_EQ(settings.Load().problem,
            std::string("Settings will not be saved to Plenthor.cfg: ") + testing::kFolderAsFileText);
  testing::ExpectErrorText([&] { settings.Store({}); },
                           std::string("Settings not saved to Plenthor.cfg: ") + testing::kFolderAsFileText);
}

}  // namespace
}  // namespace plenthor::form
