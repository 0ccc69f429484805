// The main panel and the settings record: each field lands in its own slot and comes back from it.
#include "app/main_panel_settings.hpp"

#include <gtest/gtest.h>

namespace plenthor::app {
namespace {

TEST(MainPanelSettings, EachFieldKeepsItsOwnSlotBothWays) {
  const MainPanel panel{.tile_file = "t.til",
                        .map_file = "m.map",
                        .palette_file = "p.pal",
                        .label = "lvl1",
                        .max_ram = "$400",
                        .base_path = "/art/level",
                        .export_folder = "/art"};
  const SettingsRecord record = ToSettingsRecord(panel);
  EXPECT_EQ(record.tile_file, "t.til");
  EXPECT_EQ(record.map_file, "m.map");
  EXPECT_EQ(record.palette_file, "p.pal");
  EXPECT_EQ(record.export_folder, "/art");
  EXPECT_EQ(record.base_path, "/art/level");
  EXPECT_EQ(record.label, "lvl1");
  EXPECT_EQ(record.max_ram, "$400");

  const MainPanel back = ToMainPanel(record);
  EXPECT_EQ(back.tile_file, panel.tile_file);
  EXPECT_EQ(back.map_file, panel.map_file);
  EXPECT_EQ(back.palette_file, panel.palette_file);
  EXPECT_EQ(back.label, panel.label);
  EXPECT_EQ(back.max_ram, panel.max_ram);
  EXPECT_EQ(back.base_path, panel.base_path);
  EXPECT_EQ(back.export_folder, panel.export_folder);
}

TEST(MainPanelSettings, AnEmptyRecordEmptiesEveryFieldTheRamBudgetIncluded) {
  // A stored empty budget stays empty: the window shows what was saved, not the default.
  const MainPanel panel = ToMainPanel(SettingsRecord{});
  EXPECT_EQ(panel.max_ram, "");
  EXPECT_EQ(panel.tile_file, "");
}

}  // namespace
}  // namespace plenthor::app
