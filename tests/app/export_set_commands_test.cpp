// Open and Encode of the main panel on export sets in a temporary folder.
#include "app/export_set_commands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/tile_data_command.hpp"
#include "runtime/runtime_error.hpp"
#include "tests/support/expect_error.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::app {
namespace {

using testing::Exists;
using testing::ReadText;
using testing::TempFolder;
using Lines = std::vector<std::string>;

class ExportSet : public ::testing::Test {
 protected:
  // Creates the named files of an export set with valid content.
  void MakeSet(const std::string& base, std::initializer_list<const char*> suffixes) {
    for (const std::string suffix : suffixes) {
      folder_.Write(base + suffix, suffix == ".map" ? std::string(512, '0') : suffix == ".til" ? "01234567" : "pal");
    }
  }
  bool Open(const std::string& name) { return OpenExportSet(folder_.File(name), panel_, messages_); }
  std::string Base(const std::string& base) const { return folder_.File(base); }

  TempFolder folder_;
  MainPanel panel_;
  common::MessageLines messages_;
};

TEST_F(ExportSet, OpenAnyFileOfCompleteSetFillsAllFields) {
  MakeSet("level", {".til", ".map", ".pal"});
  for (const char* picked : {"level.map", "level.pal", "level.til"}) {
    MainPanel panel;
    common::MessageLines messages;
    EXPECT_TRUE(OpenExportSet(folder_.File(picked), panel, messages));
    EXPECT_EQ(panel.tile_file, Base("level.til")) << picked;
    EXPECT_EQ(panel.map_file, Base("level.map"));
    EXPECT_EQ(panel.palette_file, Base("level.pal"));
    EXPECT_EQ(panel.base_path, Base("level"));
    EXPECT_EQ(panel.export_folder, folder_.path().string());
    EXPECT_TRUE(messages.lines().empty());
  }
}

TEST_F(ExportSet, RefusedExtensionsChangeNothing) {
  MakeSet("level", {".til", ".map", ".pal"});
  folder_.Write("LEVEL.MAP", "");
  panel_.base_path = "kept";
  struct Case {
    const char* picked;
    const char* shown;
  };
  for (const Case& c : {Case{"LEVEL.MAP", "MAP"}, Case{"level.bmp", "bmp"}, Case{"level.Til", "Til"}}) {
    EXPECT_FALSE(Open(c.picked));
  }
  EXPECT_EQ(messages_.lines(), (Lines{"no dice", "MAP", "no dice", "bmp", "no dice", "Til"}));
  EXPECT_EQ(panel_.base_path, "kept");
  EXPECT_EQ(panel_.tile_file, "");
  EXPECT_EQ(panel_.export_folder, "");
}

TEST_F(ExportSet, NameWithoutDotLosesFourCharacters) {
  folder_.Write("bitmap", "");
  EXPECT_TRUE(Open("bitmap"));
  EXPECT_EQ(panel_.base_path, Base("bi"));
  EXPECT_EQ(messages_.lines(), (Lines{"Tile Data Not Present", "Map Data Not Present", "Palette Data Not Present"}));
}

TEST_F(ExportSet, MissingFilesKeepEarlierFields) {
  MakeSet("first", {".til", ".map", ".pal"});
  MakeSet("second", {".map"});
  Open("first.map");
  Open("second.map");
  EXPECT_EQ(messages_.lines(), (Lines{"Tile Data Not Present", "Palette Data Not Present"}));
  EXPECT_EQ(panel_.tile_file, Base("first.til"));
  EXPECT_EQ(panel_.map_file, Base("second.map"));
  EXPECT_EQ(panel_.palette_file, Base("first.pal"));
  EXPECT_EQ(panel_.base_path, Base("second"));
}

TEST_F(ExportSet, AcceptedNameOfNoFileFailsAndChangesNothing) {
  panel_.base_path = "kept";
  testing::ExpectErrorText<runtime::InOutError>([&] { Open("ghost.map"); }, "File not found");
  EXPECT_EQ(panel_.base_path, "kept");
  EXPECT_TRUE(messages_.lines().empty());
}

TEST_F(ExportSet, EncodeWritesAllThreeListings) {
  MakeSet("level", {".til", ".map", ".pal"});
  Open("level.til");
  EncodeExportSet(panel_, messages_);
  EXPECT_EQ(messages_.lines(),
            (Lines{"Total MapTile Groups = 8", "Removing Duplicates", "Total Unique MapTile Groups = 1"}));
  for (const char* suffix : {".ctil", ".cmtl", ".cmp"}) EXPECT_TRUE(Exists(Base("level") + suffix)) << suffix;
}

TEST_F(ExportSet, EncodeReportsMissingHalves) {
  EncodeExportSet(panel_, messages_);
  EXPECT_EQ(messages_.lines(), (Lines{"No Tile Data", "No Map Data"}));

  MakeSet("maponly", {".map"});
  common::MessageLines messages;
  Open("maponly.map");
  EncodeExportSet(panel_, messages);
  EXPECT_EQ(messages.lines().front(), "No Tile Data");
  EXPECT_EQ(messages.lines().size(), 4u);
  EXPECT_TRUE(Exists(Base("maponly.cmp")));
}

TEST_F(ExportSet, FailingTileHalfSkipsMapHalf) {
  MakeSet("level", {".map"});
  folder_.Write("level.til", "0123\r\n0123456");
  Open("level.map");
  common::MessageLines messages;
  EXPECT_THROW(EncodeExportSet(panel_, messages), runtime::ConvertError);
  EXPECT_TRUE(messages.lines().empty());
  EXPECT_FALSE(Exists(Base("level.cmtl")));
}

// Tile data is computed before the map is read; a failure after it must not leave a new tile
// listing beside the earlier map listings, nor any file beside them.
TEST_F(ExportSet, FailureLeavesAllThreeEarlierListings) {
  struct Case {
    const char* name;
    std::string map;
    const char* blocker;  // a folder in the place of this listing: it cannot be written
    Lines lines;
    const char* ram = kDefaultMaxRam;
  };
  const Lines counts = {"Total MapTile Groups = 8", "Removing Duplicates", "Total Unique MapTile Groups = 1"};
  const std::vector<Case> cases = {
      {"map with a bad digit", std::string(508, '0') + "zzzz", nullptr, {}},
      {"map of 6 rows", std::string(6 * 128, '0'), nullptr, {}},
      {"RAM budget no number", std::string(512, '0'), nullptr, {}, "$D0O"},
      {"index listing cannot be written", std::string(512, '0'), "level.cmp", counts},
      {"tile listing cannot be written", std::string(512, '0'), "level.ctil", counts},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    folder.Write("level.til", "0123456789ABCDEF");
    folder.Write("level.map", c.map);
    for (const char* listing : {"level.ctil", "level.cmtl", "level.cmp"}) {
      if (c.blocker != nullptr && std::string(listing) == c.blocker) {
        std::filesystem::create_directory(folder.File(listing));
      } else {
        folder.Write(listing, std::string("earlier ") + listing);
      }
    }
    MainPanel panel;
    common::MessageLines opened;
    ASSERT_TRUE(OpenExportSet(folder.File("level.map"), panel, opened));
    common::MessageLines messages;
    panel.max_ram = c.ram;
    EXPECT_THROW(EncodeExportSet(panel, messages), runtime::RuntimeError) << c.name;
    EXPECT_EQ(messages.lines(), c.lines) << c.name << ": lines already added stay";
    for (const char* listing : {"level.ctil", "level.cmtl", "level.cmp"}) {
      if (c.blocker != nullptr && std::string(listing) == c.blocker) continue;
      EXPECT_EQ(ReadText(folder.File(listing)), std::string("earlier ") + listing) << c.name;
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 5) << c.name << ": files left";
  }
}

// The Ram Available text is read before anything else, as decimal or hex after "$" in either case
// (the budget against the groups is the map half's table): one that is no number stops Encode with
// the conversion's text before a file is read, a line added or a listing touched. 105 unique groups
// take 3360 bytes, so a budget that is read shows in the warning it gives or does not give.
TEST_F(ExportSet, RamBudgetIsDecimalOrHexAndReadBeforeAnything) {
  std::string map;
  for (std::size_t entry = 0; entry < 128 * 25; ++entry) {
    const std::size_t group = (entry / 128) * 8 + (entry % 32) / 4;
    char digits[17];
    std::snprintf(digits, sizeof digits, "%04zX", std::min<std::size_t>(group, 104));
    map += digits;
  }
  folder_.Write("level.map", map);
  folder_.Write("level.til", "0123456789ABCDEF");
  ASSERT_TRUE(Open("level.map"));
  const std::string over = "MapTile Data EXCEEDS available RAM by $0020 bytes";
  struct Case {
    std::string ram;
    std::string refusal;  // empty: read as a budget, which gives `warning`
    std::string warning = "";
  };
  const std::vector<Case> cases = {
      {"$d00", "", over},
      {"3328", "", over},
      {"+3360", "", ""},
      {"$D0O", "'$D0O' is not a valid integer value"},
      {"lots", "'lots' is not a valid integer value"},
      {"", "'' is not a valid integer value"},
      {"$", "'$' is not a valid integer value"},
      {"12x", "'12x' is not a valid integer value"},
      {"4294967296", "'4294967296' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.ram + "\"");
    for (const char* listing : {"level.ctil", "level.cmtl", "level.cmp"}) folder_.Write(listing, "earlier");
    panel_.max_ram = c.ram;
    common::MessageLines messages;
    if (!c.refusal.empty()) {
      testing::ExpectErrorText<runtime::ConvertError>([&] { EncodeExportSet(panel_, messages); }, c.refusal);
      EXPECT_TRUE(messages.lines().empty()) << "nothing was read, so nothing was counted";
      for (const char* listing : {"level.ctil", "level.cmtl", "level.cmp"}) {
        EXPECT_EQ(ReadText(Base(listing)), "earlier") << listing;
      }
      continue;
    }
    EncodeExportSet(panel_, messages);
    Lines lines = {"Total MapTile Groups = 200", "Removing Duplicates", "Total Unique MapTile Groups = 105"};
    if (!c.warning.empty()) lines.push_back(c.warning);
    EXPECT_EQ(messages.lines(), lines);
    EXPECT_NE(ReadText(Base("level.cmp")), "earlier");
  }
}

TEST_F(ExportSet, EarlierTileFileIsEncodedUnderNewBasePath) {
  MakeSet("first", {".til"});
  MakeSet("second", {".map"});
  Open("first.til");
  Open("second.map");
  EncodeExportSet(panel_, messages_);
  EXPECT_TRUE(Exists(Base("second.ctil")));
  EXPECT_FALSE(Exists(Base("first.ctil")));
}

TEST_F(ExportSet, TypedFieldsWithoutOpenUseEmptyBasePath) {
  MakeSet("typed", {".til", ".map"});
  testing::CurrentDirectoryGuard in_folder(folder_.path());
  panel_.tile_file = "typed.til";
  panel_.map_file = "typed.map";
  EncodeExportSet(panel_, messages_);
  for (const char* name : {".ctil", ".cmtl", ".cmp"}) EXPECT_TRUE(Exists(folder_.File(name))) << name;
}

// A label is refused before anything is read or written when a listing name made of it would be
// no name in the chosen syntax; the message says that syntax's rule.
TEST_F(ExportSet, ALabelThatMakesNoNameIsRefusedBeforeAnythingIsWritten) {
  MakeSet("level", {".til", ".map", ".pal"});
  ASSERT_TRUE(Open("level.map"));
  struct Case {
    std::string label;
    core::ListingSyntax syntax;
    std::string rule;  // empty: the label is taken
  };
  const std::string wla = "WLA DX and GNU as take letters, digits and \"_\", not starting with a digit";
  const std::string c_name = "a C name is letters, digits and \"_\", not starting with a digit";
  const std::vector<Case> cases = {
      {"my-level", core::ListingSyntax::C, c_name},
      {"a b", core::ListingSyntax::Wla, wla},
      {"1abc", core::ListingSyntax::Pasmo, "pasmo takes letters, digits and \"_\", not starting with a digit"},
      {"a;b", core::ListingSyntax::Z80asm, "z80asm takes letters, digits and \"_\", not starting with a digit"},
      {"lvl\r\n  .db $00", core::ListingSyntax::Sdas,
       "C must reach it as a name: letters, digits and \"_\", not starting with a digit"},
      {"l\xC3\xA9vel", core::ListingSyntax::C, c_name},
      {"", core::ListingSyntax::C, ""},
      {"_Level_2", core::ListingSyntax::Sdas, ""},
      {"x9", core::ListingSyntax::Wla, ""},
  };
  for (const Case& c : cases) {
    for (const char* listing : {"level.ctil", "level.cmtl", "level.cmp"}) std::filesystem::remove(folder_.File(listing));
    panel_.label = c.label;
    panel_.syntax = c.syntax;
    const std::string name(core::NotationOf(c.syntax).name);
    if (c.rule.empty()) {
      EncodeExportSet(panel_, messages_);
      EXPECT_TRUE(Exists(folder_.File("level.ctil"))) << c.label;
      continue;
    }
    testing::ExpectErrorText([&] { EncodeExportSet(panel_, messages_); },
                             "label \"" + c.label + "\" makes no name in the " + name + " listings: " + c.rule);
    for (const char* listing : {"level.ctil", "level.cmtl", "level.cmp"}) {
      EXPECT_FALSE(Exists(folder_.File(listing))) << c.label << ": " << listing;
    }
  }
}

}  // namespace
}  // namespace plenthor::app
