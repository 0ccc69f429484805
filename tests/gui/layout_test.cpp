// The window's layout: names, texts, positions, states, tab order and what shows at which size.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "tests/gui/form_harness.hpp"

namespace plenthor::gui {
namespace {

QString TextOf(const QWidget* widget) {
  if (auto* box = qobject_cast<const QGroupBox*>(widget)) return box->title();
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  return {};
}

struct ControlCase {
  const char* name;
  const char* parent;
  const char* text;
  QRect geometry;
};

TEST_F(FormTest, WindowAtDesignedPlaceAndSize) {
  FormWindow& form = StartForm();
  EXPECT_EQ(form.windowTitle(), "Plenthor");
  EXPECT_EQ(form.objectName(), "Form1");
  EXPECT_EQ(form.size(), QSize(281, 329));
  EXPECT_EQ(form.pos(), QPoint(187, 122));
  EXPECT_EQ(form.font().pixelSize(), 11);
}

TEST_F(FormTest, EveryControlHasItsNameTextAndPlace) {
  FormWindow& form = StartForm();
  const std::vector<ControlCase> controls = {
      {"PlenthorBox", "Form1", "Plenthor", {280, 184, 257, 257}},
      {"BtoABox", "Form1", "Bin to Asm For Map Data", {288, 8, 233, 137}},
      {"GroupBox1", "Form1", "Hex To Tile", {336, 480, 233, 113}},
      {"CompressBox", "Form1", "Compress", {24, 528, 233, 121}},
      {"GroupBox2", "Form1", "Tile and Map Compression", {0, 0, 281, 329}},
      {"Label1", "GroupBox2", "Tile Data:", {8, 32, 46, 13}},
      {"TileFileEdit", "GroupBox2", "", {64, 32, 209, 21}},
      {"Label2", "GroupBox2", "Map Data:", {8, 64, 50, 13}},
      {"MapFileEdit", "GroupBox2", "", {64, 64, 209, 21}},
      {"Label3", "GroupBox2", "Pal Data:", {8, 96, 44, 13}},
      {"PalFileEdit", "GroupBox2", "", {64, 96, 209, 21}},
      {"Label4", "GroupBox2", "Label:", {24, 136, 29, 13}},
      {"FileLabelEdit", "GroupBox2", "", {64, 136, 81, 21}},
      {"Button2", "GroupBox2", "Open", {216, 136, 57, 17}},
      {"Button3", "GroupBox2", "Encode", {216, 160, 57, 17}},
      {"Label5", "GroupBox2", "Ram Available:", {16, 168, 71, 13}},
      {"MaxRamEdit", "GroupBox2", "$D00", {104, 168, 41, 21}},
      {"ListBox2", "GroupBox2", "", {8, 200, 265, 121}},
      {"EncodeButton", "PlenthorBox", "Encode", {86, 144, 67, 17}},
      {"ListBox1", "PlenthorBox", "", {8, 168, 233, 81}},
      {"PlenthorFileBox", "PlenthorBox", "File", {8, 16, 241, 41}},
      {"OpenButton", "PlenthorFileBox", "Open", {6, 16, 51, 17}},
      {"FileNameEdit", "PlenthorFileBox", "", {64, 16, 169, 21}},
      {"PlenthoroptionBox", "PlenthorBox", "Compression Options", {8, 64, 241, 65}},
      {"RadioButton2", "PlenthoroptionBox", "Type B", {176, 40, 57, 17}},
      {"RadioButton1", "PlenthoroptionBox", "Type A", {176, 24, 57, 17}},
      {"PlenthorCompCheckBox", "PlenthoroptionBox", "Compress Output Tile Data", {8, 24, 161, 17}},
      {"BAOpenButton", "BtoABox", "Open", {8, 24, 57, 17}},
      {"BAFileName", "BtoABox", "", {72, 24, 153, 21}},
      {"BAConvertBttn", "BtoABox", "Convert", {160, 112, 65, 17}},
      {"RadioButton3", "BtoABox", "Byte", {8, 48, 57, 17}},
      {"RadioButton4", "BtoABox", "Word", {8, 72, 57, 17}},
      {"MapEdit", "BtoABox", "", {160, 48, 65, 21}},
      {"RadioButton5", "BtoABox", "Compressed Data", {8, 96, 113, 17}},
      {"MapLabel", "BtoABox", "Label:", {128, 48, 29, 13}},
      {"H2Tfilename", "GroupBox1", "", {8, 24, 153, 21}},
      {"Button1", "GroupBox1", "Open", {168, 24, 57, 17}},
      {"h2tbutton", "GroupBox1", "Hex To Tile", {72, 64, 75, 25}},
      {"CFilename", "CompressBox", "", {8, 24, 153, 21}},
      {"CObutton", "CompressBox", "Open", {168, 24, 57, 17}},
      {"CompButton", "CompressBox", "CompButton", {80, 80, 75, 25}},
      {"Edit1", "CompressBox", "Edit1", {176, 88, 49, 21}},
  };
  for (const ControlCase& c : controls) {
    const auto* widget = form.findChild<QWidget*>(c.name);
    ASSERT_NE(widget, nullptr) << c.name;
    EXPECT_EQ(widget->parentWidget()->objectName(), c.parent) << c.name;
    EXPECT_EQ(TextOf(widget), c.text) << c.name;
    EXPECT_EQ(widget->geometry(), c.geometry) << c.name;
  }
}

TEST_F(FormTest, PanelsAreCreatedInTheirOrder) {
  FormWindow& form = StartForm();
  QStringList panels;
  for (const QObject* child : form.children()) {
    if (qobject_cast<const QGroupBox*>(child)) panels << child->objectName();
  }
  EXPECT_EQ(panels, (QStringList{"PlenthorBox", "BtoABox", "GroupBox1", "CompressBox", "GroupBox2"}));
}

TEST_F(FormTest, StatesAtFirstStart) {
  FormWindow& form = StartForm();
  EXPECT_TRUE(form.Find<QLineEdit>("FileNameEdit")->isReadOnly());
  EXPECT_TRUE(form.Find<QRadioButton>("RadioButton1")->isChecked());
  EXPECT_FALSE(form.Find<QRadioButton>("RadioButton2")->isChecked());
  EXPECT_FALSE(form.Find<QCheckBox>("PlenthorCompCheckBox")->isChecked());
  for (const char* disabled : {"RadioButton1", "RadioButton2", "PlenthorCompCheckBox"}) {
    EXPECT_FALSE(form.Widget(disabled)->isEnabled()) << disabled;
  }
  EXPECT_TRUE(form.Find<QRadioButton>("RadioButton3")->isChecked());
  EXPECT_FALSE(form.Find<QRadioButton>("RadioButton4")->isChecked());
  EXPECT_FALSE(form.Find<QRadioButton>("RadioButton5")->isChecked());
  EXPECT_TRUE(form.Find<QPushButton>("EncodeButton")->isEnabled());
  EXPECT_FALSE(form.Find<QLineEdit>("TileFileEdit")->isReadOnly());
}

TEST_F(FormTest, TabOrderRunsThroughEveryPanelInItsOrder) {
  FormWindow& form = StartForm();
  const QStringList expected = {"EncodeButton",
                                "ListBox1",
                                "OpenButton",
                                "FileNameEdit",
                                "RadioButton2",
                                "RadioButton1",
                                "PlenthorCompCheckBox",
                                "BAOpenButton",
                                "BAFileName",
                                "BAConvertBttn",
                                "RadioButton3",
                                "RadioButton4",
                                "MapEdit",
                                "RadioButton5",
                                "H2Tfilename",
                                "Button1",
                                "h2tbutton",
                                "CFilename",
                                "CObutton",
                                "CompButton",
                                "Edit1",
                                "TileFileEdit",
                                "MapFileEdit",
                                "PalFileEdit",
                                "Button2",
                                "ListBox2",
                                "Button3",
                                "FileLabelEdit",
                                "MaxRamEdit"};
  QStringList visited;
  QWidget* widget = form.Widget("EncodeButton");
  for (int step = 0; step < 200 && visited.size() < expected.size(); ++step) {
    if (expected.contains(widget->objectName()) && !visited.contains(widget->objectName())) {
      visited << widget->objectName();
    }
    widget = widget->nextInFocusChain();
  }
  EXPECT_EQ(visited, expected);
}

// The panel that shows at a point of the client area, or nullptr.
const QWidget* PanelAt(const FormWindow& form, QPoint point) {
  const QWidget* widget = form.childAt(point);
  while (widget != nullptr && widget->parentWidget() != &form) widget = widget->parentWidget();
  return widget;
}

TEST_F(FormTest, EnlargingTheWindowShowsAllPanels) {
  FormWindow& form = StartForm();
  form.show();
  for (int x = 0; x < form.width(); ++x) {
    for (int y = 0; y < form.height(); y += 7) {
      ASSERT_EQ(PanelAt(form, {x, y}), form.Find<QGroupBox>("GroupBox2"))
          << "at the designed size only the main panel shows";
    }
  }
  form.resize(form::AllPanelsSize().width, form::AllPanelsSize().height);
  for (const char* name : {"PlenthorBox", "BtoABox", "GroupBox1", "CompressBox"}) {
    const QWidget* panel = form.Widget(name);
    const QRect area = panel->geometry();
    EXPECT_TRUE(form.rect().contains(area)) << panel->objectName().toStdString();
    EXPECT_EQ(PanelAt(form, area.bottomRight()), panel) << panel->objectName().toStdString();
    EXPECT_EQ(PanelAt(form, area.center()), panel) << panel->objectName().toStdString();
  }
}

}  // namespace
}  // namespace plenthor::gui
