// The four converter panels: file pickers, their commands through the buttons, and failures.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "tests/gui/form_harness.hpp"
#include "tests/support/hex_bytes.hpp"

namespace plenthor::gui {
namespace {

using testing::Exists;
using testing::HexBytes;
using testing::ReadBytes;
using testing::ReadText;

// Runs each picker twice, first cancelled and then confirmed, so the typed text must survive the
// first click and be replaced by the second.
TEST_F(FormTest, FilePickersFillOnlyWhenConfirmed) {
  TForm1& form = StartForm();
  struct Case {
    QPushButton* button;
    ScriptedDialog* dialog;
    QLineEdit* field;
  };
  // Three of the four buttons share open_dialog2_, so an answer is given just before the click
  // that uses it, and checking the field shows that the file went to the right panel.
  for (const Case& c : {Case{form.OpenButton, open_dialog1_, form.FileNameEdit},
                        Case{form.BAOpenButton, open_dialog2_, form.BAFileName},
                        Case{form.Button1, open_dialog2_, form.H2Tfilename},
                        Case{form.CObutton, open_dialog2_, form.CFilename}}) {
    c.field->setText("typed");
    c.dialog->Answer(std::nullopt);
    c.button->click();
    EXPECT_EQ(c.field->text(), "typed") << c.field->objectName().toStdString();
    c.dialog->Answer(Path("picked.bin"));
    c.button->click();
    EXPECT_EQ(c.field->text(), Path("picked.bin")) << c.field->objectName().toStdString();
  }
  EXPECT_EQ(open_dialog2_->InitialDir(), "") << "scripted dialogs replace the real ones whole";
}

// The 512 zero bytes count as 16 groups, so a group is 512 / 16 = 32 bytes. All are equal, which
// leaves one unique group: 32 bytes in the chosen file, and 16 zero bytes, as many as there are
// groups, in the .etr file beside it.
TEST_F(FormTest, MapGroupToolWritesBothFilesOrStopsOnCancel) {
  const std::string input = folder_.Write("map.raw", std::vector<std::uint8_t>(512, 0));
  TForm1& form = StartForm();
  open_dialog1_->Answer(QString::fromStdString(input));
  form.OpenButton->click();

  save_dialog1_->Answer(std::nullopt);
  form.EncodeButton->click();
  EXPECT_FALSE(Exists(folder_.File("groups.bin")));

  save_dialog1_->Answer(Path("groups.bin"));
  form.EncodeButton->click();
  EXPECT_EQ(form.ListBox1->count(), 4);
  EXPECT_EQ(form.ListBox1->item(0)->text(), "total groups = 16");
  EXPECT_EQ(form.ListBox1->item(1)->text(), "total unique groups = 1");
  EXPECT_EQ(ReadBytes(folder_.File("groups.bin")).size(), 32u);
  EXPECT_EQ(ReadBytes(folder_.File("groups.bin.etr")), std::vector<std::uint8_t>(16, 0));
  EXPECT_EQ(form.ListBox2->count(), 0) << "the tool's lines go to its own list";
}

// With the file name left empty, the error must come before the save dialog is shown and before a
// line is listed.
TEST_F(FormTest, MapGroupToolWithoutFileShowsErrorBox) {
  TForm1& form = StartForm();
  form.EncodeButton->click();
  EXPECT_EQ(errors_, QStringList{"File not found"});
  EXPECT_EQ(form.ListBox1->count(), 0);
  EXPECT_EQ(save_dialog1_->shown(), 0);
}

TEST_F(FormTest, BinToListingFollowsTheSelectedMode) {
  std::vector<std::uint8_t> input(64, 0);
  // The low byte comes first: 0x34 followed by 0x12 is the word $1234 that the word listing must
  // start with.
  input[0] = 0x34;
  input[1] = 0x12;
  folder_.Write("data.bin", input);
  TForm1& form = StartForm();
  form.BAFileName->setText(Path("data.bin"));
  form.MapEdit->setText("lvl1");

  // No mode is chosen here, as the Byte button is already checked when the window starts.
  save_dialog2_->Answer(Path("bytes.asm"));
  form.BAConvertBttn->click();
  EXPECT_NE(ReadText(folder_.File("bytes.asm")).find("lvl1_Map_0:"), std::string::npos);

  // Checking one radio button unchecks its siblings in the same box, so the earlier mode needs no
  // clearing.
  form.RadioButton4->setChecked(true);
  save_dialog2_->Answer(Path("words.asm"));
  form.BAConvertBttn->click();
  EXPECT_EQ(ReadText(folder_.File("words.asm")).substr(0, 12), "  .dw $1234,");

  form.RadioButton5->setChecked(true);
  save_dialog2_->Answer(Path("data.inc"));
  form.BAConvertBttn->click();
  EXPECT_EQ(ReadText(folder_.File("data.inc")).substr(0, 18), "\r\nlvl1_XMapData:\r\n");

  save_dialog2_->Answer(std::nullopt);
  form.BAConvertBttn->click();
  EXPECT_TRUE(errors_.isEmpty());
}

// Each digit is a four-bit pixel, and eight pixels give four bytes, lowest bit first. For 0 to 7
// the lowest bits are 01010101 = 55, the next 33, then 0F, and the highest 00; for 8 to F only the
// last byte changes, to FF.
TEST_F(FormTest, HexToTileAndCompressButtons) {
  folder_.Write("tile.txt", "0123456789ABCDEF");
  TForm1& form = StartForm();
  form.H2Tfilename->setText(Path("tile.txt"));
  form.h2tbutton->click();
  EXPECT_EQ(ReadBytes(folder_.File("tile.txt.bin")), HexBytes("55 33 0F 00 55 33 0F FF"));

  form.CFilename->setText(Path("tile.txt.bin"));
  form.CompButton->click();
  // Every fourth tile byte is grouped together: 55 twice becomes 02 55, likewise 33 and 0F, while
  // the unequal pair 00 FF follows 82. A 00 closes each group.
  EXPECT_EQ(ReadBytes(folder_.File("tile.txt.bin.cbn")), HexBytes("02 55 00 02 33 00 02 0F 00 82 00 FF 00"));
  EXPECT_EQ(form.Edit1->text(), "Edit1");

  form.CFilename->clear();
  form.CompButton->click();
  EXPECT_EQ(errors_, QStringList{"File not found"});
  // The output name is the input name plus .cbn, so an empty name would leave a file called just
  // ".cbn" in the current directory, which is the test's folder.
  EXPECT_FALSE(Exists(folder_.File(".cbn")));
}

}  // namespace
}  // namespace plenthor::gui
