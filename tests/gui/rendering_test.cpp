// How the Qt window draws the layout: the real font, every caption whole, the first focus, the keys
// of a button, group box frames clear of their children, and the file dialogs' filters.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>

#include "gui/qt/file_dialog.hpp"
#include "tests/gui/form_harness.hpp"

namespace plenthor::gui {
namespace {

using form::ControlKind;

TEST_F(FormTest, WindowFontIsTheRealMsSansSerif) {
  FormWindow& form = StartForm();
  // Not a stand-in: the layout's sizes hold only for this font's metrics.
  EXPECT_EQ(QFontInfo(form.Widget("Label1")->font()).family(), "MS Sans Serif");
}

// The width a control leaves its caption, as its style lays it out.
int CaptionRoom(const QWidget* widget, ControlKind kind) {
  QStyle* style = widget->style();
  switch (kind) {
    case ControlKind::kLabel:
      return widget->contentsRect().width();
    case ControlKind::kGroupBox: {
      QStyleOptionGroupBox option;
      option.initFrom(widget);
      option.text = qobject_cast<const QGroupBox*>(widget)->title();
      option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
      const QRect label = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, widget);
      // Room for the caption: from where it starts to the frame's right edge, less the label's padding.
      return std::min(label.width(), widget->width() - label.left()) - 4;
    }
    default: {
      QStyleOptionButton option;
      option.initFrom(widget);
      option.text = qobject_cast<const QAbstractButton*>(widget)->text();
      const QStyle::SubElement contents = kind == ControlKind::kButton        ? QStyle::SE_PushButtonContents
                                          : kind == ControlKind::kRadioButton ? QStyle::SE_RadioButtonContents
                                                                              : QStyle::SE_CheckBoxContents;
      return style->subElementRect(contents, &option, widget).width();
    }
  }
}

TEST_F(FormTest, NoCaptionIsClipped) {
  FormWindow& form = StartForm();
  int measured = 0;
  for (const form::ControlLayout& control : form::FormControls()) {
    if (control.kind == ControlKind::kEdit || control.kind == ControlKind::kListBox || control.text.empty()) continue;
    const QWidget* widget = form.Widget(control.name);
    const QString caption = QString::fromUtf8(control.text.data(), static_cast<qsizetype>(control.text.size()));
    const int needed = QFontMetrics(widget->font()).horizontalAdvance(caption);
    EXPECT_LE(needed, CaptionRoom(widget, control.kind))
        << control.name << " \"" << control.text << "\" in " << QFontInfo(widget->font()).family().toStdString();
    ++measured;
  }
  EXPECT_EQ(measured, 29) << "every label, button, radio button, check box and group box";
}

TEST_F(FormTest, FocusStartsOnTheTileField) {
  FormWindow& form = StartForm();
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "TileFileEdit");
  QTest::keyClicks(QApplication::focusWidget(), "lvl");
  EXPECT_EQ(form.Find<QLineEdit>("TileFileEdit")->text(), "lvl") << "typing shows in the field";
}

// The topmost row a group box draws in, without its children, in a column right of its caption.
int FirstDrawnRow(QGroupBox* box) {
  QImage image(box->size(), QImage::Format_ARGB32);
  const QColor background = box->palette().color(QPalette::Window);
  image.fill(background);
  box->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  const int column = box->width() - 4;
  for (int row = 0; row < image.height(); ++row) {
    if (image.pixelColor(column, row) != background) return row;
  }
  return image.height();
}

TEST_F(FormTest, GroupBoxFramesRunAboveTheirChildren) {
  FormWindow& form = StartForm();
  form.resize(form::AllPanelsSize().width, form::AllPanelsSize().height);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  for (const form::ControlLayout& control : form::FormControls()) {
    if (control.kind != ControlKind::kGroupBox) continue;
    auto* box = form.Find<QGroupBox>(control.name);
    int first_child_top = box->height();
    for (const QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      first_child_top = std::min(first_child_top, child->y());
    }
    const int frame_top = FirstDrawnRow(box);
    EXPECT_LT(frame_top, first_child_top - 1) << control.name << ": the frame's two lines lie above every child";
    EXPECT_LT(frame_top, QFontMetrics(box->font()).height()) << control.name << ": through the caption's middle";
  }
}

TEST(FileDialogs, FiltersShowTheirTextOnceAndListTheirPatterns) {
  struct Case {
    const char* dialog;
    QStringList shown;
    QStringList patterns;
    QString suffix;
    QFileDialog::AcceptMode mode;
  };
  const Case cases[] = {
      {"OpenDialog1",
       {"Tile Studio Files (*.map;*.til;*.pal)", "Pictures and Tiled maps (*.png;*.tmx;*.tmj)"},
       {"*.map", "*.til", "*.pal"},
       "",
       QFileDialog::AcceptOpen},
      {"SaveDialog1", {"*.bin"}, {"*.bin"}, "bin", QFileDialog::AcceptSave},
      {"OpenDialog2", {"*.bin"}, {"*.bin"}, "", QFileDialog::AcceptOpen},
      {"SaveDialog2", {"*.asm"}, {"*.inc"}, "asm", QFileDialog::AcceptSave},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    QFileDialog dialog;
    ConfigureFileDialog(dialog, form::Dialog(c.dialog), "");
    EXPECT_EQ(dialog.nameFilters(), c.shown);
    const auto* files = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->nameFilters(), c.patterns);
    EXPECT_EQ(dialog.defaultSuffix(), c.suffix);
    EXPECT_EQ(dialog.acceptMode(), c.mode);
  }
}

TEST(FileDialogs, ChoosingTheSecondFileTypeListsItsPatterns) {
  QFileDialog dialog;
  ConfigureFileDialog(dialog, form::Dialog("OpenDialog1"), "");
  auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
  ASSERT_NE(types, nullptr);
  // As the user does it: the list of file types, one step down.
  QTest::keyClick(types, Qt::Key_Down);
  EXPECT_EQ(dialog.selectedNameFilter(), "Pictures and Tiled maps (*.png;*.tmx;*.tmj)");
  EXPECT_EQ(dialog.findChild<QFileSystemModel*>()->nameFilters(), (QStringList{"*.png", "*.tmx", "*.tmj"}));
}

TEST(FileDialogs, DriveFoldersStartAtTheRoot) {
  struct Case {
    QString folder;
    QString native;
  };
  for (const Case& c : {Case{"C:\\", "/"}, Case{"C:\\art\\tiles", "/art/tiles"}, Case{"D:art", "/art"},
                        Case{"/home/art", "/home/art"}, Case{"", ""}}) {
    EXPECT_EQ(NativeFolder(c.folder), c.native) << c.folder.toStdString();
  }
}

}  // namespace
}  // namespace plenthor::gui
