// Layout, wiring and handlers of Form1; each handler reads its controls and calls one command.
#include "gui/tform1.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <exception>

#include "app/export_set_commands.hpp"
#include "gui/error_box.hpp"
#include "gui/list_box_messages.hpp"
#include "gui/text_conversion.hpp"
#include "tools/bin_to_listing.hpp"
#include "tools/hex_to_tile.hpp"
#include "tools/map_group_tool.hpp"

namespace plenthor::gui {
namespace {

// The designed client area of 281 by 329 is the rectangle of GroupBox2, so the window opens
// showing that panel; the other four lie to its right or below and appear when the user enlarges
// it. GroupBox1 ends at 336 + 233 = 569 across and CompressBox at 528 + 121 = 649 down, so 569 by
// 649 reveals all five.
constexpr int kDesignedLeft = 187;
constexpr int kDesignedTop = 122;
constexpr int kClientWidth = 281;
constexpr int kClientHeight = 329;
constexpr int kFontPixels = 11;

// The parent owns the new widget and deletes it, which is why the form keeps plain pointers. Left
// and top count from the parent's corner, not the window's.
template <typename Widget>
Widget* Place(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* widget = new Widget(parent);
  widget->setObjectName(name);
  widget->setGeometry(left, top, width, height);
  return widget;
}

// The text goes to setTitle for a group box and to setText for other kinds. The choice must be
// made at compile time, because QGroupBox has no setText and an ordinary if would not compile.
template <typename Widget>
Widget* Place(QWidget* parent, const char* name, const char* text, int left, int top, int width, int height) {
  auto* widget = Place<Widget>(parent, name, left, top, width, height);
  if constexpr (std::is_same_v<Widget, QGroupBox>) {
    widget->setTitle(text);
  } else {
    widget->setText(text);
  }
  return widget;
}

}  // namespace

// The order of the calls matters: the dialogs and error_box_ must be set before RunHandler can
// report a failure, and tab order and wiring need the widgets to exist. The members of seams are
// moved from on the way.
TForm1::TForm1(FormSeams seams, QWidget* parent) : QWidget(parent) {
  setObjectName("Form1");
  setWindowTitle("Plenthor");
  QFont font("MS Sans Serif");
  font.setStyleHint(QFont::SansSerif);
  // A size in pixels, not points, keeps the text in proportion to the fixed pixel geometry of the
  // controls.
  font.setPixelSize(kFontPixels);
  setFont(font);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::Button));
  setPalette(colours);
  setAutoFillBackground(true);
  // For a window, move places the outer frame while resize sets the area inside it, so the frame's
  // thickness adds to the designed size.
  move(kDesignedLeft, kDesignedTop);
  resize(kClientWidth, kClientHeight);

  CreatePanels();
  CreateDialogs(seams);
  SetTabOrder();
  WireHandlers();
  // Goes through RunHandler, so that settings which cannot be loaded give an error box and not an
  // exception out of the constructor.
  RunHandler(&TForm1::FormCreate);
}

TForm1::~TForm1() = default;

// The five boxes come first because the calls below use them as parents. Later siblings are
// stacked above earlier ones: GroupBox2, created last, covers the column at x = 280 where
// PlenthorBox begins.
void TForm1::CreatePanels() {
  PlenthorBox = Place<QGroupBox>(this, "PlenthorBox", "Plenthor", 280, 184, 257, 257);
  BtoABox = Place<QGroupBox>(this, "BtoABox", "Bin to Asm For Map Data", 288, 8, 233, 137);
  GroupBox1 = Place<QGroupBox>(this, "GroupBox1", "Hex To Tile", 336, 480, 233, 113);
  CompressBox = Place<QGroupBox>(this, "CompressBox", "Compress", 24, 528, 233, 121);
  GroupBox2 = Place<QGroupBox>(this, "GroupBox2", "Tile and Map Compression", 0, 0, 281, 329);
  CreateMapGroupPanel();
  CreateBinToListingPanel();
  CreateConverterPanels();
  CreateMainPanel();
}

void TForm1::CreateMainPanel() {
  QGroupBox* panel = GroupBox2;
  Label1 = Place<QLabel>(panel, "Label1", "Tile Data:", 8, 32, 46, 13);
  TileFileEdit = Place<QLineEdit>(panel, "TileFileEdit", 64, 32, 209, 21);
  Label2 = Place<QLabel>(panel, "Label2", "Map Data:", 8, 64, 50, 13);
  MapFileEdit = Place<QLineEdit>(panel, "MapFileEdit", 64, 64, 209, 21);
  Label3 = Place<QLabel>(panel, "Label3", "Pal Data:", 8, 96, 44, 13);
  PalFileEdit = Place<QLineEdit>(panel, "PalFileEdit", 64, 96, 209, 21);
  Label4 = Place<QLabel>(panel, "Label4", "Label:", 24, 136, 29, 13);
  FileLabelEdit = Place<QLineEdit>(panel, "FileLabelEdit", 64, 136, 81, 21);
  Button2 = Place<QPushButton>(panel, "Button2", "Open", 216, 136, 57, 17);
  Button3 = Place<QPushButton>(panel, "Button3", "Encode", 216, 160, 57, 17);
  Label5 = Place<QLabel>(panel, "Label5", "Ram Available:", 16, 168, 71, 13);
  // This default stands until FormCreate finds a settings record and replaces it.
  MaxRamEdit = Place<QLineEdit>(panel, "MaxRamEdit", app::kDefaultMaxRam, 104, 168, 41, 21);
  ListBox2 = Place<QListWidget>(panel, "ListBox2", 8, 200, 265, 121);
}

// Positions add up through the nested boxes: OpenButton at (6, 16) in PlenthorFileBox at (8, 16)
// in PlenthorBox at (280, 184) appears at (294, 216) in the window.
void TForm1::CreateMapGroupPanel() {
  QGroupBox* panel = PlenthorBox;
  EncodeButton = Place<QPushButton>(panel, "EncodeButton", "Encode", 86, 144, 67, 17);
  ListBox1 = Place<QListWidget>(panel, "ListBox1", 8, 168, 233, 81);
  PlenthorFileBox = Place<QGroupBox>(panel, "PlenthorFileBox", "File", 8, 16, 241, 41);
  OpenButton = Place<QPushButton>(PlenthorFileBox, "OpenButton", "Open", 6, 16, 51, 17);
  FileNameEdit = Place<QLineEdit>(PlenthorFileBox, "FileNameEdit", 64, 16, 169, 21);
  // The name can't be typed here; it arrives through OpenButtonClick, and EncodeButtonClick reads
  // it back from this field.
  FileNameEdit->setReadOnly(true);
  PlenthoroptionBox = Place<QGroupBox>(panel, "PlenthoroptionBox", "Compression Options", 8, 64, 241, 65);
  RadioButton2 = Place<QRadioButton>(PlenthoroptionBox, "RadioButton2", "Type B", 176, 40, 57, 17);
  RadioButton1 = Place<QRadioButton>(PlenthoroptionBox, "RadioButton1", "Type A", 176, 24, 57, 17);
  PlenthorCompCheckBox =
      Place<QCheckBox>(PlenthoroptionBox, "PlenthorCompCheckBox", "Compress Output Tile Data", 8, 24, 161, 17);
  RadioButton1->setChecked(true);
  // The options are shown but have no effect, so they cannot be changed.
  for (QWidget* option : {static_cast<QWidget*>(RadioButton1), static_cast<QWidget*>(RadioButton2),
                          static_cast<QWidget*>(PlenthorCompCheckBox)}) {
    option->setEnabled(false);
  }
}

void TForm1::CreateBinToListingPanel() {
  QGroupBox* panel = BtoABox;
  BAOpenButton = Place<QPushButton>(panel, "BAOpenButton", "Open", 8, 24, 57, 17);
  BAFileName = Place<QLineEdit>(panel, "BAFileName", 72, 24, 153, 21);
  BAConvertBttn = Place<QPushButton>(panel, "BAConvertBttn", "Convert", 160, 112, 65, 17);
  RadioButton3 = Place<QRadioButton>(panel, "RadioButton3", "Byte", 8, 48, 57, 17);
  RadioButton4 = Place<QRadioButton>(panel, "RadioButton4", "Word", 8, 72, 57, 17);
  MapEdit = Place<QLineEdit>(panel, "MapEdit", 160, 48, 65, 21);
  RadioButton5 = Place<QRadioButton>(panel, "RadioButton5", "Compressed Data", 8, 96, 113, 17);
  MapLabel = Place<QLabel>(panel, "MapLabel", "Label:", 128, 48, 29, 13);
  // Radio buttons with the same parent exclude each other, so checking Byte here gives
  // BAConvertBttnClick a definite mode from the start. Moving one of the three to another parent
  // would break that.
  RadioButton3->setChecked(true);
}

void TForm1::CreateConverterPanels() {
  H2Tfilename = Place<QLineEdit>(GroupBox1, "H2Tfilename", 8, 24, 153, 21);
  Button1 = Place<QPushButton>(GroupBox1, "Button1", "Open", 168, 24, 57, 17);
  h2tbutton = Place<QPushButton>(GroupBox1, "h2tbutton", "Hex To Tile", 72, 64, 75, 25);

  CFilename = Place<QLineEdit>(CompressBox, "CFilename", 8, 24, 153, 21);
  CObutton = Place<QPushButton>(CompressBox, "CObutton", "Open", 168, 24, 57, 17);
  CompButton = Place<QPushButton>(CompressBox, "CompButton", "CompButton", 80, 80, 75, 25);
  Edit1 = Place<QLineEdit>(CompressBox, "Edit1", "Edit1", 176, 88, 49, 21);
}

void TForm1::CreateDialogs(FormSeams& seams) {
  using Kind = FileDialogSettings::Kind;
  // A dialog supplied by the caller is taken over and its settings here are ignored; a null one is
  // replaced by a real dialog owned by this form.
  auto make = [this](std::unique_ptr<FileDialog>& given, FileDialogSettings settings) {
    return given ? std::move(given) : std::make_unique<QtFileDialog>(this, std::move(settings));
  };
  OpenDialog1 = make(seams.OpenDialog1,
                     {Kind::Open, "Tile Studio Files (*.map;*.til;*.pal)|*.map;*.til;*.pal", "", ""});
  SaveDialog1 = make(seams.SaveDialog1, {Kind::Save, "*.bin", "*.bin", ""});
  // One dialog serves three panels: the Open buttons of BtoABox, GroupBox1 and CompressBox all run
  // it, so a change to its filter or folder affects them all.
  OpenDialog2 = make(seams.OpenDialog2, {Kind::Open, "*.bin", "", "C:\\"});
  SaveDialog2 = make(seams.SaveDialog2, {Kind::Save, "*.asm|*.inc", "*.asm", ""});
  error_box_ = seams.error_box ? std::move(seams.error_box) : [this](const QString& text) { ShowErrorBox(this, text); };
}

// Qt's setTabOrder links one pair at a time, so the list is walked as a chain: EncodeButton to
// ListBox1, then ListBox1 to OpenButton, and so on. The pairs must be set in this order, and a new
// control that takes focus needs a place in the list.
void TForm1::SetTabOrder() {
  const std::initializer_list<QWidget*> order = {
      EncodeButton, ListBox1, OpenButton, FileNameEdit, RadioButton2, RadioButton1, PlenthorCompCheckBox,
      BAOpenButton, BAFileName, BAConvertBttn, RadioButton3, RadioButton4, MapEdit, RadioButton5,
      H2Tfilename, Button1, h2tbutton,
      CFilename, CObutton, CompButton, Edit1,
      TileFileEdit, MapFileEdit, PalFileEdit, Button2, ListBox2, Button3, FileLabelEdit, MaxRamEdit};
  const QWidget* previous = nullptr;
  for (QWidget* widget : order) {
    if (previous != nullptr) setTabOrder(const_cast<QWidget*>(previous), widget);
    previous = widget;
  }
}

void TForm1::WireHandlers() {
  const std::pair<QPushButton*, void (TForm1::*)()> wiring[] = {
      {Button2, &TForm1::Button2Click},           {Button3, &TForm1::Button3Click},
      {OpenButton, &TForm1::OpenButtonClick},     {EncodeButton, &TForm1::EncodeButtonClick},
      {BAOpenButton, &TForm1::BAOpenButtonClick}, {BAConvertBttn, &TForm1::BAConvertBttnClick},
      {Button1, &TForm1::Button1Click},           {h2tbutton, &TForm1::h2tbuttonClick},
      {CObutton, &TForm1::CObuttonClick},         {CompButton, &TForm1::CompButtonClick},
  };
  for (const auto& [button, handler] : wiring) {
    // The handler is copied into the lambda because the wiring table is gone when this method
    // returns. Passing this as the context ends the connection with the form.
    connect(button, &QPushButton::clicked, this, [this, handler = handler] { RunHandler(handler); });
  }
}

void TForm1::RunHandler(void (TForm1::*handler)()) {
  // The one place where a command's failure is caught: it must never reach Qt's event loop.
  try {
    (this->*handler)();
  } catch (const std::exception& error) {
    error_box_(QString::fromLocal8Bit(error.what()));
  }
}

// The event is accepted even if storing the settings failed: the user sees the error box and the
// window still closes.
void TForm1::closeEvent(QCloseEvent* event) {
  RunHandler(&TForm1::FormClose);
  event->accept();
}

void TForm1::FormCreate() {
  const std::optional<app::SettingsRecord> record = settings_file_.Load();
  // Without a record the controls keep the texts they were created with.
  if (!record) return;
  TileFileEdit->setText(FromText(record->tile_file));
  MapFileEdit->setText(FromText(record->map_file));
  PalFileEdit->setText(FromText(record->palette_file));
  base_path_ = record->base_path;
  OpenDialog1->SetInitialDir(FromText(record->export_folder));
  FileLabelEdit->setText(FromText(record->label));
  MaxRamEdit->setText(FromText(record->max_ram));
}

void TForm1::FormClose() {
  // The values are matched by position, and the export folder comes before the base path here,
  // while app::MainPanel takes them the other way round. All are strings, so the compiler would
  // not notice a swap.
  settings_file_.Store({ToText(TileFileEdit->text()), ToText(MapFileEdit->text()), ToText(PalFileEdit->text()),
                        export_folder_, base_path_, ToText(FileLabelEdit->text()), ToText(MaxRamEdit->text())},
                        kLocalTextIsUtf8);
}

void TForm1::Button2Click() {
  if (!OpenDialog1->Execute()) return;
  // The label and RAM fields are passed empty and not copied back, so opening a set leaves what
  // the user typed in them.
  app::MainPanel panel{ToText(TileFileEdit->text()), ToText(MapFileEdit->text()), ToText(PalFileEdit->text()),
                       "", "", base_path_, export_folder_};
  ListBoxMessages messages(ListBox2);
  app::OpenExportSet(ToText(OpenDialog1->FileName()), panel, messages);
  // Reached only when OpenExportSet returned normally; if it throws, the fields and both folders
  // keep their earlier values.
  TileFileEdit->setText(FromText(panel.tile_file));
  MapFileEdit->setText(FromText(panel.map_file));
  PalFileEdit->setText(FromText(panel.palette_file));
  base_path_ = panel.base_path;
  export_folder_ = panel.export_folder;
}

void TForm1::Button3Click() {
  // Built afresh from the controls at each click, so names edited by hand since the last Open are
  // the ones encoded.
  const app::MainPanel panel{ToText(TileFileEdit->text()), ToText(MapFileEdit->text()), ToText(PalFileEdit->text()),
                             ToText(FileLabelEdit->text()), ToText(MaxRamEdit->text()), base_path_, export_folder_};
  ListBoxMessages messages(ListBox2);
  app::EncodeExportSet(panel, messages);
}

// Cancelling the dialog leaves the target's earlier text in place.
void TForm1::PickFile(FileDialog& dialog, QLineEdit* target) {
  if (dialog.Execute()) target->setText(dialog.FileName());
}

// Shares OpenDialog1 with Button2Click, and with it the starting folder that FormCreate sets.
void TForm1::OpenButtonClick() { PickFile(*OpenDialog1, FileNameEdit); }
void TForm1::BAOpenButtonClick() { PickFile(*OpenDialog2, BAFileName); }
void TForm1::Button1Click() { PickFile(*OpenDialog2, H2Tfilename); }
void TForm1::CObuttonClick() { PickFile(*OpenDialog2, CFilename); }

void TForm1::EncodeButtonClick() {
  ListBoxMessages messages(ListBox1);
  // Handed over as a callback, so EncodeMapGroups decides when the save dialog appears; an empty
  // result tells it that the user cancelled.
  const auto choose_output = [this]() -> std::optional<std::string> {
    if (!SaveDialog1->Execute()) return std::nullopt;
    return ToText(SaveDialog1->FileName());
  };
  tools::EncodeMapGroups({ToText(FileNameEdit->text())}, choose_output, messages);
}

void TForm1::BAConvertBttnClick() {
  // The output name is asked for first, so cancelling ends the command before any conversion
  // starts.
  if (!SaveDialog2->Execute()) return;
  // The first selected button of the group decides, in the order Byte, Word, Compressed Data.
  const tools::ListingMode mode = RadioButton3->isChecked()   ? tools::ListingMode::Byte
                                  : RadioButton4->isChecked() ? tools::ListingMode::Word
                                                              : tools::ListingMode::CompressedData;
  tools::ConvertBinToListing(
      {ToText(BAFileName->text()), ToText(MapEdit->text()), mode, ToText(SaveDialog2->FileName())});
}

// No output name is asked for here; the input name is the sole argument, and an exception from the
// tool ends up in RunHandler's error box.
void TForm1::h2tbuttonClick() { tools::HexToTile(ToText(H2Tfilename->text())); }

void TForm1::CompButtonClick() { tools::FourCompression(ToText(CFilename->text())); }

}  // namespace plenthor::gui
