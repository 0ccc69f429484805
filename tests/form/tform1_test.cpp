// Form1's behaviour through a fake view: Open and Encode, the four converter panels, the settings at
// start and close, and every failure reaching the error box while the window goes on.
#include "form/tform1.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/import_command.hpp"
#include "common/message_sink.hpp"
#include "form/settings_record.hpp"
#include "tests/form/fake_form_view.hpp"
#include "tests/support/hex_bytes.hpp"
#include "tests/support/platform_expectations.hpp"
#include "tests/support/png_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::form {
namespace {

using testing::Exists;
using testing::HexBytes;
using testing::ReadBytes;
using testing::ReadText;
using Lines = std::vector<std::string>;

// Each test runs in its own folder, so "Plenthor.cfg" never touches the user's.
class FormBehaviour : public ::testing::Test {
 protected:
  FormBehaviour() : in_folder_(folder_.path()) {}

  // A fresh view and form, created as a renderer does before the window shows.
  FakeFormView& Start() {
    form_.reset();
    view_ = std::make_unique<FakeFormView>();
    form_ = std::make_unique<TForm1>(*view_);
    form_->Created();
    return *view_;
  }
  void Close() {
    form_->Closing();
    form_.reset();
  }
  void Click(std::string_view button) { form_->Click(button); }
  std::string Path(const std::string& name) const { return folder_.File(name); }

  testing::TempFolder folder_;
  testing::CurrentDirectoryGuard in_folder_;
  std::unique_ptr<FakeFormView> view_;
  std::unique_ptr<TForm1> form_;
};

TEST_F(FormBehaviour, EveryButtonOfTheLayoutIsWiredOnce) {
  std::vector<std::string_view> buttons;
  for (const ControlLayout& control : FormControls()) {
    if (control.kind == ControlKind::kButton) buttons.push_back(control.name);
  }
  std::vector<std::string_view> wired(TForm1::WiredButtons().begin(), TForm1::WiredButtons().end());
  std::sort(buttons.begin(), buttons.end());
  std::sort(wired.begin(), wired.end());
  EXPECT_EQ(wired, buttons);
}

TEST_F(FormBehaviour, ControlsWithoutHandlerDoNothing) {
  FakeFormView& view = Start();
  for (const std::string_view control : {"Edit1", "TileFileEdit", "RadioButton4", "ListBox2", "GroupBox2"}) {
    Click(control);
  }
  EXPECT_TRUE(view.shown().empty());
  EXPECT_TRUE(view.errors().empty());
  EXPECT_TRUE(view.Lines("ListBox2").empty());
}

TEST_F(FormBehaviour, FilePickersFillOnlyWhenConfirmed) {
  FakeFormView& view = Start();
  struct Case {
    std::string_view button;
    std::string_view dialog;
    std::string_view field;
    std::string_view initial_folder;
  };
  for (const Case& c : {Case{"OpenButton", "OpenDialog1", "FileNameEdit", ""},
                        Case{"BAOpenButton", "OpenDialog2", "BAFileName", "C:\\"},
                        Case{"Button1", "OpenDialog2", "H2Tfilename", "C:\\"},
                        Case{"CObutton", "OpenDialog2", "CFilename", "C:\\"}}) {
    SCOPED_TRACE(c.button);
    view.Type(c.field, "typed");
    view.Answer(c.dialog, std::nullopt);
    Click(c.button);
    EXPECT_EQ(view.Text(c.field), "typed");
    view.Answer(c.dialog, Path("picked.bin"));
    Click(c.button);
    EXPECT_EQ(view.Text(c.field), Path("picked.bin"));
    EXPECT_EQ(view.shown().back(), (FakeFormView::Shown{std::string(c.dialog), std::string(c.initial_folder)}));
  }
  EXPECT_EQ(view.shown().size(), 8u);
  EXPECT_TRUE(view.errors().empty()) << "a picker neither opens nor checks the file";
}

TEST_F(FormBehaviour, MapGroupToolWritesBothFilesOrStopsOnCancel) {
  const std::string input = folder_.Write("map.raw", std::vector<std::uint8_t>(512, 0));
  FakeFormView& view = Start();
  view.Answer("OpenDialog1", input);
  Click("OpenButton");

  view.Answer("SaveDialog1", std::nullopt);
  Click("EncodeButton");
  EXPECT_FALSE(Exists(Path("groups.bin")));

  view.Answer("SaveDialog1", Path("groups.bin"));
  Click("EncodeButton");
  const Lines lines = view.Lines("ListBox1");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "total groups = 16");
  EXPECT_EQ(lines[1], "total unique groups = 1");
  EXPECT_EQ(ReadBytes(Path("groups.bin")).size(), 32u);
  EXPECT_EQ(ReadBytes(Path("groups.bin.etr")), std::vector<std::uint8_t>(16, 0));
  EXPECT_TRUE(view.Lines("ListBox2").empty()) << "the tool's lines go to its own list";
  EXPECT_TRUE(view.errors().empty());
}

TEST_F(FormBehaviour, MapGroupToolWithoutFileShowsErrorBoxAndGoesOn) {
  const std::string input = folder_.Write("map.raw", std::vector<std::uint8_t>(512, 0));
  FakeFormView& view = Start();
  Click("EncodeButton");
  EXPECT_EQ(view.errors(), Lines{"File not found"});
  EXPECT_TRUE(view.Lines("ListBox1").empty());
  EXPECT_TRUE(view.shown().empty()) << "no save dialog before the input is read";

  view.Answer("OpenDialog1", input);
  Click("OpenButton");
  view.Answer("SaveDialog1", Path("groups.bin"));
  Click("EncodeButton");
  EXPECT_EQ(view.Lines("ListBox1"), (Lines{"total groups = 16", "total unique groups = 1"}));
  EXPECT_EQ(view.errors().size(), 1u);
}

TEST_F(FormBehaviour, BinToListingFollowsTheSelectedMode) {
  std::vector<std::uint8_t> input(64, 0);
  input[0] = 0x34;
  input[1] = 0x12;
  folder_.Write("data.bin", input);
  FakeFormView& view = Start();
  view.Type("BAFileName", Path("data.bin"));
  view.Type("MapEdit", "lvl1");
  struct Case {
    std::string_view radio_button;  // empty: as the window starts
    std::string output;
    std::string starts_with;
  };
  for (const Case& c : {Case{"", "bytes.asm", "\r\nlvl1_Map_0:"}, Case{"RadioButton4", "words.asm", "  .dw $1234,"},
                        Case{"RadioButton5", "data.inc", "\r\nlvl1_XMapData:\r\n"},
                        Case{"RadioButton3", "again.asm", "\r\nlvl1_Map_0:"}}) {
    SCOPED_TRACE(c.output);
    if (!c.radio_button.empty()) view.Select(c.radio_button);
    view.Answer("SaveDialog2", Path(c.output));
    Click("BAConvertBttn");
    EXPECT_EQ(ReadText(Path(c.output)).substr(0, c.starts_with.size()), c.starts_with);
  }
  view.Answer("SaveDialog2", std::nullopt);
  Click("BAConvertBttn");
  EXPECT_TRUE(view.errors().empty());
  EXPECT_TRUE(view.AllAnswered());
}

TEST_F(FormBehaviour, BinToListingFailuresShowTheErrorBox) {
  FakeFormView& view = Start();
  view.Type("BAFileName", Path("missing.bin"));
  view.Answer("SaveDialog2", Path("out.asm"));
  Click("BAConvertBttn");
  EXPECT_EQ(view.errors(), Lines{"File not found"});

  folder_.Write("data.bin", "\x01\x02");
  view.Type("BAFileName", Path("data.bin"));
  view.Answer("SaveDialog2", Path("data.bin"));
  Click("BAConvertBttn");
  ASSERT_EQ(view.errors().size(), 2u) << "the output may not be the input";
  EXPECT_EQ(ReadText(Path("data.bin")), "\x01\x02");
}

TEST_F(FormBehaviour, HexToTileAndCompressButtons) {
  folder_.Write("tile.txt", "0123456789ABCDEF");
  FakeFormView& view = Start();
  view.Type("H2Tfilename", Path("tile.txt"));
  Click("h2tbutton");
  EXPECT_EQ(ReadBytes(Path("tile.txt.bin")), HexBytes("55 33 0F 00 55 33 0F FF"));

  view.Type("CFilename", Path("tile.txt.bin"));
  Click("CompButton");
  EXPECT_EQ(ReadBytes(Path("tile.txt.bin.cbn")), HexBytes("02 55 00 02 33 00 02 0F 00 82 00 FF 00"));
  EXPECT_EQ(view.Text("Edit1"), "Edit1") << "read by no command";
  EXPECT_TRUE(view.errors().empty());
}

TEST_F(FormBehaviour, ConvertersWithoutInputShowTheErrorBox) {
  FakeFormView& view = Start();
  for (const std::string_view button : {"h2tbutton", "CompButton"}) Click(button);
  EXPECT_EQ(view.errors(), (Lines{"File not found", "File not found"}));
  EXPECT_FALSE(Exists(Path(".bin")));
  EXPECT_FALSE(Exists(Path(".cbn")));
}

class MainPanel : public FormBehaviour {
 protected:
  void MakeSet(const std::string& base, std::initializer_list<const char*> suffixes) {
    for (const std::string suffix : suffixes) {
      folder_.Write(base + suffix, suffix == ".map" ? std::string(512, '0') : std::string("0123456789ABCDEF"));
    }
  }
  void Open(const std::string& name) {
    view_->Answer("OpenDialog1", Path(name));
    Click("Button2");
  }
};

TEST_F(MainPanel, OpenFillsFieldsAndBasePath) {
  MakeSet("level", {".til", ".map", ".pal"});
  FakeFormView& view = Start();
  Open("level.pal");
  EXPECT_EQ(view.Text("TileFileEdit"), Path("level.til"));
  EXPECT_EQ(view.Text("MapFileEdit"), Path("level.map"));
  EXPECT_EQ(view.Text("PalFileEdit"), Path("level.pal"));
  EXPECT_EQ(form_->base_path(), Path("level"));
  EXPECT_EQ(form_->export_folder(), folder_.path().string());
  EXPECT_TRUE(view.Lines("ListBox2").empty());
  EXPECT_EQ(view.shown(), (std::vector<FakeFormView::Shown>{{"OpenDialog1", ""}}));
}

TEST_F(MainPanel, CancelledOpenChangesNothing) {
  MakeSet("level", {".til", ".map", ".pal"});
  FakeFormView& view = Start();
  Open("level.map");
  view.Type("TileFileEdit", "typed by hand");
  view.Answer("OpenDialog1", std::nullopt);
  Click("Button2");
  EXPECT_EQ(view.Text("TileFileEdit"), "typed by hand");
  EXPECT_EQ(form_->base_path(), Path("level"));
  EXPECT_TRUE(view.Lines("ListBox2").empty());
  EXPECT_TRUE(view.AllAnswered());
}

TEST_F(MainPanel, RefusedAndMissingFilesAddLines) {
  MakeSet("first", {".til", ".map", ".pal"});
  MakeSet("second", {".map"});
  folder_.Write("LEVEL.MAP", "");
  FakeFormView& view = Start();
  Open("first.map");
  Open("LEVEL.MAP");
  Open("second.map");
  EXPECT_EQ(view.Lines("ListBox2"), (Lines{"no dice", "MAP", "Tile Data Not Present", "Palette Data Not Present"}));
  EXPECT_EQ(view.Text("PalFileEdit"), Path("first.pal")) << "a missing file leaves its field as it was";
  EXPECT_EQ(view.Text("MapFileEdit"), Path("second.map"));
  EXPECT_EQ(form_->base_path(), Path("second"));
}

TEST_F(MainPanel, FailingOpenShowsErrorBoxAndWindowGoesOn) {
  MakeSet("level", {".til", ".map", ".pal"});
  FakeFormView& view = Start();
  Open("ghost.map");
  EXPECT_EQ(view.errors(), Lines{"File not found"});
  EXPECT_EQ(view.Text("TileFileEdit"), "");
  EXPECT_EQ(form_->base_path(), "");
  Open("level.map");
  EXPECT_EQ(view.Text("TileFileEdit"), Path("level.til"));
  EXPECT_EQ(view.errors().size(), 1u);
}

TEST_F(MainPanel, OpenOfAFolderSaysItIsOne) {
  std::filesystem::create_directory(folder_.path() / "art.map");
  FakeFormView& view = Start();
  Open("art.map");
  EXPECT_EQ(view.errors(), Lines{testing::kFolderAsFileText});
  EXPECT_EQ(form_->base_path(), "");
  EXPECT_TRUE(view.Lines("ListBox2").empty());
}

TEST_F(MainPanel, EncodeWritesListingsAndKeepsLines) {
  MakeSet("level", {".til", ".map", ".pal"});
  FakeFormView& view = Start();
  Open("level.map");
  view.Type("FileLabelEdit", "lvl1");
  view.Type("MaxRamEdit", "16");
  Click("Button3");
  Click("Button3");
  const Lines run = {"Total MapTile Groups = 8", "Removing Duplicates", "Total Unique MapTile Groups = 1",
                     "MapTile Data EXCEEDS available RAM by $0010 bytes"};
  Lines twice = run;
  twice.insert(twice.end(), run.begin(), run.end());
  EXPECT_EQ(view.Lines("ListBox2"), twice);
  EXPECT_EQ(ReadText(Path("level.ctil")),
            "\r\nlvl1_XTileData:\r\n\r\n  .db $02,$55,$00,$02,$33,$00,$02,$0F,$00,$82,$00,$FF,$00\r\n"
            "lvl1_XTileData_end:");
  EXPECT_TRUE(Exists(Path("level.cmtl")));
  EXPECT_TRUE(Exists(Path("level.cmp")));
  EXPECT_TRUE(view.errors().empty());
}

TEST_F(MainPanel, EncodeWithEmptyFieldsAndAfterAFailure) {
  folder_.Write("bad.til", "0123456\n");
  FakeFormView& view = Start();
  Click("Button3");
  EXPECT_EQ(view.Lines("ListBox2"), (Lines{"No Tile Data", "No Map Data"}));

  view.Type("TileFileEdit", Path("bad.til"));
  Click("Button3");
  EXPECT_EQ(view.errors(), Lines{"'$\n' is not a valid integer value"});
  EXPECT_EQ(view.Lines("ListBox2").size(), 2u) << "the map half does not run after the tile half failed";

  view.Type("TileFileEdit", "");
  Click("Button3");
  EXPECT_EQ(view.Lines("ListBox2").size(), 4u);
}

TEST_F(MainPanel, EncodeWithABadRamBudgetTouchesNoListing) {
  MakeSet("level", {".til", ".map", ".pal"});
  for (const char* listing : {"level.ctil", "level.cmtl", "level.cmp"}) folder_.Write(listing, "earlier");
  FakeFormView& view = Start();
  Open("level.map");
  view.Type("FileLabelEdit", "lvl1");
  // Which texts are refused is Encode's rule (the app's table); here, that its refusal is shown.
  view.Type("MaxRamEdit", "$D0O");
  Click("Button3");
  EXPECT_EQ(view.errors(), Lines{"'$D0O' is not a valid integer value"});
  for (const char* listing : {"level.ctil", "level.cmtl", "level.cmp"}) {
    EXPECT_EQ(ReadText(Path(listing)), "earlier") << listing;
  }
  EXPECT_TRUE(view.Lines("ListBox2").empty()) << "nothing was read, so nothing was counted";

  view.Type("MaxRamEdit", "$d00");
  Click("Button3");
  EXPECT_EQ(view.errors().size(), 1u) << "a good budget encodes again";
  EXPECT_NE(ReadText(Path("level.ctil")), "earlier");
  EXPECT_NE(ReadText(Path("level.cmp")), "earlier");
}

// Open takes a picture or a Tiled map too: it imports it into the set beside it, then opens that set.
class MainPanelImport : public MainPanel {
 protected:
  // Two tiles of console colours side by side, 16 x 8 pixels: import pads it to the console's width and
  // to whole rows of groups, so it adds lines besides its summary.
  std::string WritePicture(const std::string& name) {
    testing::PngFixture png{16, 8, 2, std::vector<std::uint8_t>(16 * 8 * 3, 0), {}};
    for (std::size_t y = 0; y < 8; ++y) {
      for (std::size_t x = 8; x < 16; ++x) png.samples[(y * 16 + x) * 3 + (x + y) % 3] = 255;
    }
    return folder_.Write(name, testing::EncodePng(png));
  }
  // A Tiled map of the console's width, one group high: the picture's second tile, its first, and the
  // second mirrored across, over and over.
  std::string WriteTiledMap(const std::string& name) {
    WritePicture("art.png");
    std::string cells;
    for (int cell = 0; cell < 32 * 4; ++cell) cells += std::string(cell == 0 ? "" : ",") + (cell % 3 == 0 ? "2" : cell % 3 == 1 ? "1" : "2147483650");
    return folder_.Write(name, R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" orientation="orthogonal" renderorder="right-down" width="32" height="4" tilewidth="8" tileheight="8" infinite="0">
 <tileset firstgid="1" name="art" tilewidth="8" tileheight="8" tilecount="2" columns="2">
  <image source="art.png" width="16" height="8"/>
 </tileset>
 <layer id="1" name="ground" width="32" height="4">
  <data encoding="csv">)" + cells + R"(</data>
 </layer>
</map>
)");
  }
  std::vector<std::string> SetTexts(const std::string& base) {
    std::vector<std::string> texts;
    for (const char* suffix : {".til", ".map", ".pal"}) texts.push_back(ReadText(Path(base + suffix)));
    return texts;
  }
  // The import command run on `source` into another set: its lines and its files' texts.
  std::pair<Lines, std::vector<std::string>> ImportedByTheCommand(const std::string& source) {
    app::ImportRequest request;
    request.source = source;
    request.base_path = Path("reference");
    common::MessageLines lines;
    app::ImportExportSet(request, lines);
    return {lines.lines(), SetTexts("reference")};
  }
  std::string ImportFailure(const std::string& source) {
    app::ImportRequest request;
    request.source = source;
    common::MessageLines lines;
    try {
      app::ImportExportSet(request, lines);
    } catch (const std::exception& error) {
      return error.what();
    }
    ADD_FAILURE() << source << " was imported";
    return {};
  }
};

TEST_F(MainPanelImport, PictureOrTiledMapBecomesTheSetBesideItAndEncodes) {
  struct Case {
    std::string source;
    std::string base;
    std::size_t lines;  // the padding lines of a small picture, and the summary
  };
  WritePicture("level.png");
  WriteTiledMap("Room.TMX");
  for (const Case& c : {Case{"level.png", "level", 3}, Case{"Room.TMX", "Room", 1}}) {
    SCOPED_TRACE(c.source);
    FakeFormView& view = Start();
    view.Type("FileLabelEdit", "lvl");
    Open(c.source);
    const auto [lines, texts] = ImportedByTheCommand(Path(c.source));
    EXPECT_EQ(view.Lines("ListBox2"), lines);
    EXPECT_EQ(lines.size(), c.lines);
    EXPECT_EQ(lines.back().rfind("Imported " + Path(c.source) + ": ", 0), 0u) << lines.back();
    EXPECT_EQ(SetTexts(c.base), texts);
    EXPECT_EQ(view.Text("TileFileEdit"), Path(c.base + ".til"));
    EXPECT_EQ(view.Text("MapFileEdit"), Path(c.base + ".map"));
    EXPECT_EQ(view.Text("PalFileEdit"), Path(c.base + ".pal"));
    EXPECT_EQ(view.Text("FileLabelEdit"), "lvl");
    EXPECT_EQ(form_->base_path(), Path(c.base));
    EXPECT_EQ(form_->export_folder(), folder_.path().string());
    EXPECT_TRUE(view.questions().empty());

    Click("Button3");
    EXPECT_TRUE(view.errors().empty());
    EXPECT_TRUE(Exists(Path(c.base + ".ctil")));
    EXPECT_TRUE(Exists(Path(c.base + ".cmp")));
    Close();
  }
}

TEST_F(MainPanelImport, AnEarlierSetIsReplacedOnlyAfterYes) {
  WritePicture("level.png");
  MakeSet("level", {".til", ".pal"});
  MakeSet("other", {".til", ".map", ".pal"});
  const std::vector<std::string> earlier = SetTexts("other");
  FakeFormView& view = Start();
  Open("other.map");

  view.Reply(false);
  Open("level.png");
  ASSERT_EQ(view.questions().size(), 1u);
  const std::string& question = view.questions()[0];
  EXPECT_NE(question.find(Path("level.til")), std::string::npos) << question;
  EXPECT_NE(question.find(Path("level.pal")), std::string::npos) << question;
  EXPECT_EQ(question.find(Path("level.map")), std::string::npos) << "a file that is not there is not named";
  EXPECT_EQ(ReadText(Path("level.til")), "0123456789ABCDEF");
  EXPECT_FALSE(Exists(Path("level.map")));
  EXPECT_EQ(view.Text("TileFileEdit"), Path("other.til"));
  EXPECT_EQ(form_->base_path(), Path("other"));
  EXPECT_TRUE(view.Lines("ListBox2").empty());
  EXPECT_TRUE(view.errors().empty());

  view.Reply(true);
  Open("level.png");
  EXPECT_EQ(view.questions().size(), 2u);
  EXPECT_EQ(SetTexts("level"), ImportedByTheCommand(Path("level.png")).second);
  EXPECT_EQ(view.Text("MapFileEdit"), Path("level.map"));
  EXPECT_EQ(form_->base_path(), Path("level"));
  EXPECT_EQ(SetTexts("other"), earlier);
  EXPECT_TRUE(view.AllAnswered());
}

TEST_F(MainPanelImport, RefusedImportShowsTheCommandsErrorAndWritesNothing) {
  // A picture that is no PNG, a Tiled map that is no XML, a picture wider than the console, and a typed
  // name of no file beside an earlier set, which fails as the import does without a question.
  folder_.Write("broken.png", "not a picture");
  folder_.Write("broken.tmx", "not a map");
  folder_.Write("wide.png", testing::EncodePng({264, 8, 2, std::vector<std::uint8_t>(264 * 8 * 3, 0), {}}));
  MakeSet("other", {".til", ".map", ".pal"});
  const std::vector<std::string> earlier = SetTexts("other");
  FakeFormView& view = Start();
  Open("other.map");
  Lines expected;
  for (const std::string source : {"broken.png", "broken.tmx", "wide.png", "other.png"}) {
    SCOPED_TRACE(source);
    Open(source);
    expected.push_back(ImportFailure(Path(source)));
    EXPECT_EQ(view.errors(), expected);
    for (const char* output : {"broken.til", "broken.map", "broken.pal", "wide.til", "wide.map", "wide.pal"}) {
      EXPECT_FALSE(Exists(Path(output))) << output;
    }
  }
  EXPECT_EQ(view.errors().size(), 4u);
  EXPECT_EQ(SetTexts("other"), earlier);
  EXPECT_EQ(view.Text("MapFileEdit"), Path("other.map"));
  EXPECT_EQ(form_->base_path(), Path("other"));
  EXPECT_TRUE(view.Lines("ListBox2").empty());
  EXPECT_TRUE(view.questions().empty());
}

class Settings : public FormBehaviour {
 protected:
  std::string ConfigFile() const { return Path("Plenthor.cfg"); }
  std::string Slot(std::size_t offset) const {
    const std::vector<std::uint8_t> bytes = ReadBytes(ConfigFile());
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1),
                       bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1 + bytes[offset]));
  }
};

TEST_F(Settings, FirstStartCreatesEmptyFileAndCloseWritesRecord) {
  FakeFormView& view = Start();
  EXPECT_TRUE(view.errors().empty());
  EXPECT_EQ(ReadBytes(ConfigFile()).size(), 0u);
  EXPECT_EQ(view.Text("MaxRamEdit"), "$D00");
  EXPECT_EQ(view.Text("TileFileEdit"), "");
  EXPECT_EQ(form_->InitialFolder("OpenDialog1"), "");
  Close();
  const std::vector<std::uint8_t> bytes = ReadBytes(ConfigFile());
  ASSERT_EQ(bytes.size(), 1552u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 1536, bytes.begin() + 1541),
            (std::vector<std::uint8_t>{0x04, 0x24, 0x44, 0x30, 0x30}));
  EXPECT_EQ(bytes[768], 0) << "no export set opened: empty export folder";
}

TEST_F(Settings, FieldsBasePathAndFolderComeBack) {
  for (const char* suffix : {".til", ".map", ".pal"}) folder_.Write(std::string("level") + suffix, "");
  FakeFormView& first = Start();
  first.Answer("OpenDialog1", Path("level.map"));
  Click("Button2");
  first.Type("FileLabelEdit", "lvl1");
  first.Type("MaxRamEdit", "3328");
  Close();
  EXPECT_EQ(Slot(768), folder_.path().string());
  EXPECT_EQ(Slot(1024), Path("level"));

  FakeFormView& again = Start();
  EXPECT_EQ(again.Text("TileFileEdit"), Path("level.til"));
  EXPECT_EQ(again.Text("MapFileEdit"), Path("level.map"));
  EXPECT_EQ(again.Text("PalFileEdit"), Path("level.pal"));
  EXPECT_EQ(again.Text("FileLabelEdit"), "lvl1");
  EXPECT_EQ(again.Text("MaxRamEdit"), "3328");
  EXPECT_EQ(form_->base_path(), Path("level"));
  EXPECT_EQ(form_->export_folder(), "") << "the export folder starts empty in every run";
  again.Answer("OpenDialog1", std::nullopt);
  Click("Button2");
  again.Answer("OpenDialog1", std::nullopt);
  Click("OpenButton");
  EXPECT_EQ(again.shown(), (std::vector<FakeFormView::Shown>{{"OpenDialog1", folder_.path().string()},
                                                             {"OpenDialog1", folder_.path().string()}}));
  EXPECT_EQ(form_->InitialFolder("OpenDialog2"), "C:\\") << "only OpenDialog1 takes the stored folder";

  Close();
  EXPECT_EQ(Slot(768), "") << "a run without Open stores an empty export folder";
  EXPECT_EQ(Slot(1024), Path("level")) << "the base path goes back as it was read";
}

TEST_F(Settings, LongTextsAreCutToTheirSlots) {
  FakeFormView& view = Start();
  view.Type("TileFileEdit", std::string(300, 'x'));
  view.Type("MaxRamEdit", "12345678901234567890");
  view.Type("FileLabelEdit", std::string(254, 'a') + "\xC3\xA9");  // 256 bytes in UTF-8
  Close();
  EXPECT_EQ(Slot(0), std::string(255, 'x'));
  EXPECT_EQ(Slot(1536), "123456789012345");
  EXPECT_EQ(Slot(1280), std::string(254, 'a')) << "a cut never splits a character";
}

TEST_F(Settings, RecordsCutShortStartEmptyWithOneLineAndAreCompletedAtClose) {
  struct Case {
    std::size_t bytes;
    std::string line;
  };
  for (const Case& c : {Case{0, "Settings not read from Plenthor.cfg: it is empty"},
                        Case{100, "Settings not read from Plenthor.cfg: it is cut short (100 of 1552 bytes)"},
                        Case{1551, "Settings not read from Plenthor.cfg: it is cut short (1551 of 1552 bytes)"}}) {
    SCOPED_TRACE(c.bytes);
    folder_.Write("Plenthor.cfg", std::string(c.bytes, '\x05'));
    FakeFormView& view = Start();
    EXPECT_TRUE(view.errors().empty());
    EXPECT_EQ(view.Lines("ListBox2"), Lines{c.line});
    EXPECT_EQ(view.Text("TileFileEdit"), "");
    EXPECT_EQ(view.Text("MaxRamEdit"), "$D00");
    view.Type("FileLabelEdit", "kept");
    Close();
    EXPECT_EQ(ReadBytes(ConfigFile()).size(), 1552u);
    FakeFormView& again = Start();
    EXPECT_TRUE(again.errors().empty());
    EXPECT_TRUE(again.Lines("ListBox2").empty());
    EXPECT_EQ(again.Text("FileLabelEdit"), "kept");
    Close();
  }
}

TEST_F(Settings, SecondWindowInTheSameFolderStartsWithALineAndTheLastToCloseWins) {
  FakeFormView& first = Start();
  first.Type("FileLabelEdit", "first");
  FakeFormView second;
  TForm1 second_form(second);
  second_form.Created();
  EXPECT_TRUE(second.errors().empty());
  EXPECT_EQ(second.Lines("ListBox2"), Lines{"Settings not read from Plenthor.cfg: it is empty"});
  second.Type("FileLabelEdit", "second");
  Close();
  second_form.Closing();
  EXPECT_TRUE(second.errors().empty());
  EXPECT_EQ(Slot(1280), "second");
}

TEST_F(Settings, FolderInTheFilesPlaceIsNamedAtStartAndAtClose) {
  const std::string folder_line = std::string(": ") + testing::kFolderAsFileText;
  std::filesystem::create_directory(folder_.path() / "Plenthor.cfg");
  FakeFormView& view = Start();
  EXPECT_TRUE(view.errors().empty()) << "the window starts without an error box";
  EXPECT_EQ(view.Lines("ListBox2"), Lines{"Settings will not be saved to Plenthor.cfg" + folder_line});
  form_->Closing();
  EXPECT_EQ(view.errors(), Lines{"Settings not saved to Plenthor.cfg" + folder_line});

  // Once the folder is gone, the next close saves the record after all.
  FakeFormView& mended = Start();
  std::filesystem::remove(folder_.path() / "Plenthor.cfg");
  mended.Type("FileLabelEdit", "saved");
  Close();
  EXPECT_TRUE(mended.errors().empty());
  EXPECT_EQ(Slot(1280), "saved");
}

TEST_F(Settings, LongerFileKeepsItsTail) {
  app::MainPanel record;
  record.label = "kept";
  const SettingsBytes bytes = EncodeSettingsRecord(record);
  folder_.Write("Plenthor.cfg", std::string(bytes.begin(), bytes.end()) + "tail");
  FakeFormView& view = Start();
  EXPECT_EQ(view.Text("FileLabelEdit"), "kept");
  view.Type("FileLabelEdit", "new");
  Close();
  const std::vector<std::uint8_t> after = ReadBytes(ConfigFile());
  ASSERT_EQ(after.size(), 1556u);
  EXPECT_EQ(std::string(after.end() - 4, after.end()), "tail");
  EXPECT_EQ(Slot(1280), "new");
}

TEST_F(Settings, LengthBeyondItsSlotReadsTheSlotOnly) {
  SettingsBytes bytes{};
  bytes[1536] = 200;
  for (std::size_t i = 1537; i < 1552; ++i) bytes[i] = '7';
  folder_.Write("Plenthor.cfg", std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  FakeFormView& view = Start();
  EXPECT_EQ(view.Text("MaxRamEdit"), std::string(15, '7'));
}

}  // namespace
}  // namespace plenthor::form
