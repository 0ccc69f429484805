// The Qt window's events reach the behaviour: every wired button by click, Enter and Return, Open of a
// picture through the question box, and the settings through the real start and close.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "tests/gui/form_harness.hpp"
#include "tests/support/png_fixture.hpp"

namespace plenthor::gui {
namespace {

using testing::ReadBytes;

// One black tile: a picture import takes.
std::string WritePicture(const testing::TempFolder& folder, const std::string& name) {
  return folder.Write(name, testing::EncodePng({8, 8, 2, std::vector<std::uint8_t>(8 * 8 * 3, 0), {}}));
}

TEST_F(FormTest, EveryWiredButtonRunsItsHandler) {
  // Each button's first effect: the dialog it shows, or the error box of its command on empty fields.
  struct Case {
    const char* button;
    const char* shows;  // a dialog ("name in folder") or an error box text
  };
  const Case cases[] = {
      {"Button2", "OpenDialog1 in "},      {"OpenButton", "OpenDialog1 in "},   {"BAOpenButton", "OpenDialog2 in C:\\"},
      {"Button1", "OpenDialog2 in C:\\"},  {"CObutton", "OpenDialog2 in C:\\"}, {"BAConvertBttn", "SaveDialog2 in "},
      {"EncodeButton", "File not found"},  {"h2tbutton", "File not found"},     {"CompButton", "File not found"},
  };
  FormWindow& form = StartForm();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Clear();
    for (const char* dialog : {"OpenDialog1", "OpenDialog2", "SaveDialog2"}) Answer(dialog, std::nullopt);
    form.Find<QPushButton>(c.button)->click();
    std::vector<std::string> seen;
    for (const Shown& dialog : shown()) seen.push_back(dialog.dialog + " in " + dialog.initial_folder);
    seen.insert(seen.end(), errors().begin(), errors().end());
    EXPECT_EQ(seen, std::vector<std::string>{c.shows});
  }
  form.Find<QPushButton>("Button3")->click();
  EXPECT_EQ(form.Find<QListWidget>("ListBox2")->count(), 2) << "Encode with empty fields: two lines";
}

TEST_F(FormTest, EncodeWithABadRamBudgetShowsTheErrorBeforeTouchingAnyListing) {
  folder_.Write("level.til", "0123456789ABCDEF");
  folder_.Write("level.map", std::string(512, '0'));
  for (const char* listing : {".ctil", ".cmtl", ".cmp"}) folder_.Write(std::string("level") + listing, "earlier");
  FormWindow& form = StartForm();
  Answer("OpenDialog1", Path("level.map"));
  form.Find<QPushButton>("Button2")->click();
  ASSERT_EQ(form.Find<QLineEdit>("TileFileEdit")->text().toStdString(), Path("level.til"));
  form.Find<QLineEdit>("MaxRamEdit")->setText("$D0O");
  form.Find<QPushButton>("Button3")->click();
  EXPECT_EQ(errors(), std::vector<std::string>{"'$D0O' is not a valid integer value"});
  for (const char* listing : {".ctil", ".cmtl", ".cmp"}) {
    EXPECT_EQ(testing::ReadText(Path(std::string("level") + listing)), "earlier") << listing;
  }
  EXPECT_EQ(form.Find<QListWidget>("ListBox2")->count(), 1) << "only Open's line for the missing palette";
}

TEST_F(FormTest, EnterAndReturnPressTheFocusedButton) {
  FormWindow& form = StartForm();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto* list = form.Find<QListWidget>("ListBox2");
  auto* encode = form.Find<QPushButton>("Button3");
  encode->setFocus();
  QTest::keyClick(encode, Qt::Key_Return);
  EXPECT_EQ(list->count(), 2);
  QTest::keyClick(encode, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(list->count(), 4);
  QTest::keyClick(encode, Qt::Key_Space);
  EXPECT_EQ(list->count(), 6) << "Space still presses it";
  QTest::keyClick(form.Find<QLineEdit>("MaxRamEdit"), Qt::Key_Return);
  EXPECT_EQ(list->count(), 6) << "Enter in a field presses nothing";
}

TEST_F(FormTest, RadioButtonsChooseTheListingMode) {
  // The Qt radio button's state reaches the behaviour: a line of words, listed only in word mode.
  folder_.Write("data.bin", "\x34\x12" + std::string(62, '\0'));
  FormWindow& form = StartForm();
  form.Find<QLineEdit>("BAFileName")->setText(QString::fromStdString(Path("data.bin")));
  form.Find<QRadioButton>("RadioButton4")->click();
  EXPECT_FALSE(form.Find<QRadioButton>("RadioButton3")->isChecked()) << "one choice per panel";
  Answer("SaveDialog2", Path("words.asm"));
  form.Find<QPushButton>("BAConvertBttn")->click();
  EXPECT_EQ(testing::ReadText(Path("words.asm")).substr(0, 11), "  .dw $1234");
  EXPECT_TRUE(errors().empty());
}

TEST_F(FormTest, OpenOfAPictureImportsItAfterAskingAboutAnEarlierSet) {
  WritePicture(folder_, "level.png");
  folder_.Write("level.map", "earlier");
  FormWindow& form = StartForm();
  auto* list = form.Find<QListWidget>("ListBox2");
  Reply(false);
  Answer("OpenDialog1", Path("level.png"));
  form.Find<QPushButton>("Button2")->click();
  ASSERT_EQ(questions().size(), 1u);
  EXPECT_NE(questions()[0].find(Path("level.map")), std::string::npos) << questions()[0];
  EXPECT_EQ(testing::ReadText(Path("level.map")), "earlier");
  EXPECT_EQ(list->count(), 0);
  EXPECT_EQ(form.Find<QLineEdit>("MapFileEdit")->text(), "");

  Reply(true);
  Answer("OpenDialog1", Path("level.png"));
  form.Find<QPushButton>("Button2")->click();
  EXPECT_NE(testing::ReadText(Path("level.map")), "earlier");
  EXPECT_EQ(form.Find<QLineEdit>("TileFileEdit")->text().toStdString(), Path("level.til"));
  EXPECT_EQ(form.Find<QLineEdit>("MapFileEdit")->text().toStdString(), Path("level.map"));
  EXPECT_EQ(form.Find<QLineEdit>("PalFileEdit")->text().toStdString(), Path("level.pal"));
  ASSERT_GT(list->count(), 0);
  EXPECT_TRUE(list->item(list->count() - 1)->text().startsWith(QString::fromStdString("Imported " + Path("level.png"))));
  form.Find<QPushButton>("Button3")->click();
  EXPECT_TRUE(testing::Exists(Path("level.ctil")));
  EXPECT_TRUE(errors().empty());
}

TEST_F(FormTest, TheSystemQuestionBoxAsksWithNoAsItsDefault) {
  WritePicture(folder_, "level.png");
  FormSeams seams = Seams();
  seams.ask = nullptr;  // the system's question box
  FormWindow form(std::move(seams));
  // Enter takes the default button, No; then Yes is clicked.
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    folder_.Write("level.map", "earlier");
    Answer("OpenDialog1", Path("level.png"));
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      answer.stop();
      title = box->windowTitle();
      text = box->text();
      buttons = box->standardButtons();
      if (yes) {
        box->button(QMessageBox::Yes)->click();
      } else {
        QTest::keyClick(box, Qt::Key_Return);
      }
    });
    answer.start(1);
    form.Find<QPushButton>("Button2")->click();
    EXPECT_FALSE(answer.isActive()) << "the question box was shown";
    EXPECT_EQ(title, "Plenthor");
    EXPECT_TRUE(text.contains(QString::fromStdString(Path("level.map")))) << text.toStdString();
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(testing::ReadText(Path("level.map")) == "earlier", !yes);
  }
  EXPECT_TRUE(errors().empty());
}

TEST_F(FormTest, RealCloseStoresTheFieldsAndTheNextStartReadsThem) {
  FormWindow& form = StartForm();
  EXPECT_EQ(ReadBytes(Path("Plenthor.cfg")).size(), 0u) << "created empty at start";
  form.Find<QLineEdit>("FileLabelEdit")->setText(QString::fromUtf8("lvl\xC3\xA9"));
  form.Find<QLineEdit>("MaxRamEdit")->setText("3328");
  CloseForm();
  ASSERT_EQ(ReadBytes(Path("Plenthor.cfg")).size(), 1552u);
  FormWindow& again = StartForm();
  EXPECT_EQ(again.Find<QLineEdit>("FileLabelEdit")->text(), QString::fromUtf8("lvl\xC3\xA9"));
  EXPECT_EQ(again.Find<QLineEdit>("MaxRamEdit")->text(), "3328");
  EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace plenthor::gui
