// Open and Encode through the window's buttons, with scripted dialogs and the error box.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "tests/gui/form_harness.hpp"

namespace plenthor::gui {
namespace {

// Copies the rows in order, so a test can compare the whole list at once and notice extra lines
// too.
QStringList Lines(const QListWidget* list) {
  QStringList lines;
  for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
  return lines;
}

class MainPanel : public FormTest {
 protected:
  // Writes 512 '0' digits for a .map and 16 hex digits for the other endings. The loop variable is
  // a std::string so that == compares text and not pointers.
  void MakeSet(const std::string& base, std::initializer_list<const char*> suffixes) {
    for (const std::string suffix : suffixes) {
      folder_.Write(base + suffix, suffix == ".map" ? std::string(512, '0') : std::string("0123456789ABCDEF"));
    }
  }
  // Needs StartForm() first, since it clicks through form_.
  void Open(const std::string& name) {
    open_dialog1_->Answer(Path(name));
    form_->Button2->click();
  }
};

// Picking any one file of a set is enough: level.pal brings in the .til and .map beside it, and
// the base path is the name without its ending.
TEST_F(MainPanel, OpenFillsFieldsAndBasePath) {
  MakeSet("level", {".til", ".map", ".pal"});
  TForm1& form = StartForm();
  Open("level.pal");
  EXPECT_EQ(form.TileFileEdit->text(), Path("level.til"));
  EXPECT_EQ(form.MapFileEdit->text(), Path("level.map"));
  EXPECT_EQ(form.PalFileEdit->text(), Path("level.pal"));
  EXPECT_EQ(form.base_path(), folder_.File("level"));
  EXPECT_EQ(form.export_folder(), folder_.path().string());
  EXPECT_EQ(form.ListBox2->count(), 0);
}

TEST_F(MainPanel, CancelledOpenChangesNothing) {
  TForm1& form = StartForm();
  form.TileFileEdit->setText("typed by hand");
  open_dialog1_->Answer(std::nullopt);
  form.Button2->click();
  // Proves that the dialog did appear, so the unchanged field is due to the cancel and not to a
  // dead button.
  EXPECT_EQ(open_dialog1_->shown(), 1);
  EXPECT_EQ(form.TileFileEdit->text(), "typed by hand");
  EXPECT_EQ(form.ListBox2->count(), 0);
}

// The refused LEVEL.MAP adds the first two lines, and second.map, which has no companions, the
// other two. A missing companion leaves its field alone, so the palette still names the first set
// while the map moves on.
TEST_F(MainPanel, RefusedAndMissingFilesAddLines) {
  MakeSet("first", {".til", ".map", ".pal"});
  MakeSet("second", {".map"});
  folder_.Write("LEVEL.MAP", "");
  TForm1& form = StartForm();
  Open("first.map");
  Open("LEVEL.MAP");
  Open("second.map");
  EXPECT_EQ(Lines(form.ListBox2), (QStringList{"no dice", "MAP", "Tile Data Not Present", "Palette Data Not Present"}));
  EXPECT_EQ(form.PalFileEdit->text(), Path("first.pal"));
  EXPECT_EQ(form.MapFileEdit->text(), Path("second.map"));
  EXPECT_EQ(form.ListBox2->currentRow(), -1) << "the program never selects a line";
}

// The failed opening must leave the fields and base path empty, and the same window must then open
// a good set without another error.
TEST_F(MainPanel, FailingOpenShowsErrorBoxAndWindowGoesOn) {
  MakeSet("level", {".til", ".map", ".pal"});
  TForm1& form = StartForm();
  Open("ghost.map");
  EXPECT_EQ(errors_, QStringList{"File not found"});
  EXPECT_EQ(form.TileFileEdit->text(), "");
  EXPECT_EQ(form.base_path(), "");
  Open("level.map");
  EXPECT_EQ(form.TileFileEdit->text(), Path("level.til"));
  EXPECT_EQ(errors_.size(), 1);
}

// The 512 digits make 8 equal groups of 64 digits, or 32 bytes, so one unique group remains. With
// 16 bytes available it is 32 - 16 = 16 too large, shown as $0010.
TEST_F(MainPanel, EncodeWritesListingsAndKeepsLines) {
  MakeSet("level", {".til", ".map", ".pal"});
  TForm1& form = StartForm();
  Open("level.map");
  form.FileLabelEdit->setText("lvl1");
  form.MaxRamEdit->setText("16");
  form.Button3->click();
  form.Button3->click();
  const QStringList run = {"Total MapTile Groups = 8", "Removing Duplicates", "Total Unique MapTile Groups = 1",
                           "MapTile Data EXCEEDS available RAM by $0010 bytes"};
  // The second click appends the same lines again, so the list is not cleared between runs.
  EXPECT_EQ(Lines(form.ListBox2), run + run);
  EXPECT_EQ(testing::ReadText(folder_.File("level.ctil")),
            "\r\nlvl1_XTileData:\r\n\r\n  .db $02,$55,$00,$02,$33,$00,$02,$0F,$00,$82,$00,$FF,$00\r\n"
            "lvl1_XTileData_end:");
  EXPECT_TRUE(testing::Exists(folder_.File("level.cmp")));
  EXPECT_TRUE(errors_.isEmpty());
}

TEST_F(MainPanel, EncodeWithEmptyFieldsAndAfterAFailure) {
  // Seven digits and a newline: the newline falls where the eighth digit belongs, and the error
  // text quotes it after the $.
  folder_.Write("bad.til", "0123456\n");
  TForm1& form = StartForm();
  form.Button3->click();
  EXPECT_EQ(Lines(form.ListBox2), (QStringList{"No Tile Data", "No Map Data"}));

  form.TileFileEdit->setText(Path("bad.til"));
  form.Button3->click();
  EXPECT_EQ(errors_, QStringList{"'$\n' is not a valid integer value"});
  EXPECT_EQ(form.ListBox2->count(), 2) << "the map half does not run after the tile half failed";

  form.TileFileEdit->clear();
  form.Button3->click();
  // Two lines from the first click and two from this one, so the failure in between added none and
  // did not block later runs.
  EXPECT_EQ(form.ListBox2->count(), 4);
}

}  // namespace
}  // namespace plenthor::gui
