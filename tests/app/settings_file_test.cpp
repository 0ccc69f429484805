// The settings record's bytes and the settings file's failures, without a window.
#include "app/settings_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/runtime_error.hpp"
#include "tests/support/expect_error.hpp"
#include "tests/support/platform_expectations.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::app {
namespace {

// A slot opens with a length byte and its characters follow, so "m.map" puts 5 at byte 256 and its
// letters at 257 to 261. No text here is long enough to be cut.
TEST(SettingsRecord, SlotsAtTheirOffsetsAndBack) {
  const SettingsRecord record{.tile_file = "t.til",
                              .map_file = "m.map",
                              .palette_file = "p.pal",
                              .export_folder = "/art",
                              .base_path = "/art/level",
                              .label = "lvl1",
                              .max_ram = "$D00"};
  const SettingsBytes bytes = EncodeSettingsRecord(record, true);
  struct Case {
    std::size_t offset;
    std::string text;
  };
  for (const Case& c : {Case{0, "t.til"}, Case{256, "m.map"}, Case{512, "p.pal"}, Case{768, "/art"},
                        Case{1024, "/art/level"}, Case{1280, "lvl1"}, Case{1536, "$D00"}}) {
    EXPECT_EQ(bytes[c.offset], c.text.size()) << c.offset;
    // Vector and array iterators take signed distances, hence the casts from the unsigned offsets.
    EXPECT_EQ(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(c.offset + 1),
                          bytes.begin() + static_cast<std::ptrdiff_t>(c.offset + 1 + c.text.size())),
              c.text);
  }
  const SettingsRecord back = DecodeSettingsRecord(bytes);
  EXPECT_EQ(back.base_path, "/art/level");
  EXPECT_EQ(back.max_ram, "$D00");
  EXPECT_EQ(back.export_folder, "/art");
}

// The long texts come out at 255 characters, the most a one-byte length can count. The base path
// is one character over that limit, the tile file 45 over, and the RAM budget outgrows its smaller
// last slot.
TEST(SettingsRecord, OverlongTextsAreCutToTheirSlotsLeavingTheNextSlotAlone) {
  const SettingsRecord record{.tile_file = std::string(300, 't'),
                              .map_file = "m.map",
                              .palette_file = "p.pal",
                              .export_folder = "/art",
                              .base_path = std::string(256, 'b'),
                              .label = "lvl1",
                              .max_ram = "$00000000000000000000"};
  const SettingsBytes bytes = EncodeSettingsRecord(record, false);
  struct Case {
    std::size_t offset;
    std::size_t length;
    char fill;
  };
  // tile file (slot 0) before the map file, base path (slot 4) before the label, RAM budget last.
  for (const Case& c : {Case{0, 255, 't'}, Case{1024, 255, 'b'}}) {
    EXPECT_EQ(bytes[c.offset], c.length) << c.offset;
    // ASSERT ends the test at the first wrong byte, where EXPECT could report up to 255 failures
    // for one bad slot.
    for (std::size_t i = 1; i <= c.length; ++i) ASSERT_EQ(bytes[c.offset + i], c.fill) << c.offset << " + " << i;
  }
  // Byte 256 directly follows the last character of the full tile file slot, so a text cut one
  // character too late would overwrite this length.
  EXPECT_EQ(bytes[256], 5u);
  EXPECT_EQ(std::string(bytes.begin() + 257, bytes.begin() + 262), "m.map");
  EXPECT_EQ(bytes[1280], 4u);
  EXPECT_EQ(std::string(bytes.begin() + 1281, bytes.begin() + 1285), "lvl1");
  EXPECT_EQ(bytes[1536], 15u);
  // The last slot runs from 1536 to the end of the 1552-byte record: one length byte and 15
  // characters, here the dollar sign and 14 zeros.
  EXPECT_EQ(std::string(bytes.begin() + 1537, bytes.end()), "$00000000000000");

  const SettingsRecord back = DecodeSettingsRecord(bytes);
  EXPECT_EQ(back.tile_file, std::string(255, 't'));
  EXPECT_EQ(back.map_file, "m.map");
  EXPECT_EQ(back.label, "lvl1");
  EXPECT_EQ(back.max_ram, "$00000000000000");
}

TEST(SettingsRecord, CutsKeepWholeCharactersOnlyInUtf8) {
  const std::string two_byte = "\xC3\xA9";
  struct Case {
    std::string text;
    std::size_t max_bytes;
    bool utf8;
    std::string cut;
  };
  // With 3 bytes allowed, "ab" plus the two-byte character would end on the lone lead byte C3.
  // UTF-8 mode drops that byte, while the other mode keeps it. The last case must step back over
  // two bytes, E2 and 82, to reach a whole character.
  for (const Case& c : {Case{"abc", 3, true, "abc"}, Case{"abcd", 3, false, "abc"},
                        Case{"ab" + two_byte, 3, true, "ab"}, Case{"ab" + two_byte, 3, false, "ab\xC3"},
                        Case{"a" + two_byte + "b", 3, true, "a" + two_byte},
                        Case{"ab\xE2\x82\xAC", 4, true, "ab"}}) {
    EXPECT_EQ(CutText(c.text, c.max_bytes, c.utf8), c.cut);
  }
}

TEST(SettingsFile, ACutFileGivesNoRecordAndStaysOpenForTheStore) {
  testing::TempFolder folder;
  // The settings file is named without a folder, so the test has to run inside the temporary one.
  // The guard is declared after the folder and is therefore destroyed before it.
  testing::CurrentDirectoryGuard in_folder(folder.path());
  folder.Write("Plenthor.cfg", "short");
  SettingsFile settings;
  const SettingsLoad load = settings.Load();
  EXPECT_FALSE(load.record.has_value());
  EXPECT_EQ(load.problem, "Settings not read from Plenthor.cfg: it is cut short (5 of 1552 bytes)");
  // Storing through the same object after the failed load must still work and must leave a
  // full-length record in place of the 5 bytes.
  settings.Store({}, true);
  EXPECT_EQ(testing::ReadBytes(folder.File("Plenthor.cfg")).size(), kSettingsRecordBytes);
}

TEST(SettingsFile, AStoreThatFailsNamesTheFileAndTheReason) {
  testing::TempFolder folder;
  testing::CurrentDirectoryGuard in_folder(folder.path());
  // A folder bearing the file's name makes opening it fail. Load reports this in its result,
  // whereas Store throws.
  std::filesystem::create_directory(folder.path() / "Plenthor.cfg");
  SettingsFile settings;
  EXPECT_EQ(settings.Load().problem,
            std::string("Settings will not be saved to Plenthor.cfg: ") + testing::kFolderAsFileText);
  testing::ExpectErrorText([&] { settings.Store({}, true); },
                           std::string("Settings not saved to Plenthor.cfg: ") + testing::kFolderAsFileText);
}

}  // namespace
}  // namespace plenthor::app
