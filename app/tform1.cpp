// Form1's handlers: each reads its controls, calls one command, and writes back what the command found.
#include "app/tform1.hpp"

#include <array>
#include <exception>

#include "app/main_panel_settings.hpp"
#include "common/message_sink.hpp"
#include "runtime/int_conversion.hpp"
#include "tools/bin_to_listing.hpp"
#include "tools/four_compression.hpp"
#include "tools/hex_to_tile.hpp"
#include "tools/map_group_tool.hpp"

namespace plenthor::app {
namespace {

// A list box of the view as the commands' message sink.
class ListBoxMessages : public common::MessageSink {
 public:
  ListBoxMessages(FormView& view, std::string_view list_box) : view_(view), list_box_(list_box) {}
  void Add(const std::string& line) override { view_.AddLine(list_box_, line); }

 private:
  FormView& view_;
  std::string_view list_box_;
};

struct Wiring {
  std::string_view button;
  void (TForm1::*handler)();
};

constexpr std::array<Wiring, 10> kWiring = {{
    {"Button2", &TForm1::Button2Click},
    {"Button3", &TForm1::Button3Click},
    {"OpenButton", &TForm1::OpenButtonClick},
    {"EncodeButton", &TForm1::EncodeButtonClick},
    {"BAOpenButton", &TForm1::BAOpenButtonClick},
    {"BAConvertBttn", &TForm1::BAConvertBttnClick},
    {"Button1", &TForm1::Button1Click},
    {"h2tbutton", &TForm1::h2tbuttonClick},
    {"CObutton", &TForm1::CObuttonClick},
    {"CompButton", &TForm1::CompButtonClick},
}};

// An edit field of the main panel and the panel field it shows; the three file fields come first.
struct PanelEdit {
  std::string_view control;
  std::string MainPanel::*field;
};

constexpr std::array<PanelEdit, 5> kPanelEdits = {{
    {"TileFileEdit", &MainPanel::tile_file},
    {"MapFileEdit", &MainPanel::map_file},
    {"PalFileEdit", &MainPanel::palette_file},
    {"FileLabelEdit", &MainPanel::label},
    {"MaxRamEdit", &MainPanel::max_ram},
}};
constexpr std::span<const PanelEdit> kFileEdits = std::span(kPanelEdits).first<3>();

void ShowEdits(FormView& view, const MainPanel& panel, std::span<const PanelEdit> edits) {
  for (const PanelEdit& edit : edits) view.SetText(edit.control, panel.*edit.field);
}

constexpr std::array<std::string_view, kWiring.size()> WiredNames() {
  std::array<std::string_view, kWiring.size()> names{};
  for (std::size_t i = 0; i < kWiring.size(); ++i) names[i] = kWiring[i].button;
  return names;
}
constexpr std::array<std::string_view, kWiring.size()> kWiredButtons = WiredNames();

}  // namespace

TForm1::TForm1(FormView& view) : view_(view) {
  for (const DialogLayout& dialog : FormDialogs()) initial_folders_[std::string(dialog.name)] = dialog.initial_folder;
}

std::span<const std::string_view> TForm1::WiredButtons() { return kWiredButtons; }

void TForm1::Click(std::string_view button) {
  for (const Wiring& wiring : kWiring) {
    if (wiring.button == button) return Run(wiring.handler);
  }
}

void TForm1::Run(Handler handler) {
  // The one place where a command's failure is caught: it must never reach the toolkit's event loop.
  try {
    (this->*handler)();
  } catch (const std::exception& error) {
    view_.ShowError(error.what());
  }
}

const std::string& TForm1::InitialFolder(std::string_view dialog) const { return initial_folders_.find(dialog)->second; }

std::optional<std::string> TForm1::RunDialog(std::string_view dialog) {
  return view_.RunDialog(Dialog(dialog), InitialFolder(dialog));
}

MainPanel TForm1::ReadMainPanel() const {
  MainPanel panel;
  for (const PanelEdit& edit : kPanelEdits) panel.*edit.field = view_.Text(edit.control);
  panel.base_path = base_path_;
  panel.export_folder = export_folder_;
  return panel;
}

void TForm1::FormCreate() {
  const SettingsLoad load = settings_file_.Load();
  // A settings file the window cannot use never stops it from starting: one line says why.
  if (!load.problem.empty()) view_.AddLine("ListBox2", load.problem);
  if (!load.record) return;
  const MainPanel panel = ToMainPanel(*load.record);
  ShowEdits(view_, panel, kPanelEdits);
  base_path_ = panel.base_path;
  // The export folder comes back only as where the open dialog starts.
  initial_folders_.find("OpenDialog1")->second = panel.export_folder;
}

void TForm1::FormClose() {
  // Texts are UTF-8 on every platform, so a record cut to its slot keeps whole characters.
  settings_file_.Store(ToSettingsRecord(ReadMainPanel()), true);
}

void TForm1::Button2Click() {
  const std::optional<std::string> chosen = RunDialog("OpenDialog1");
  if (!chosen) return;
  MainPanel panel = ReadMainPanel();
  ListBoxMessages messages(view_, "ListBox2");
  OpenExportSet(*chosen, panel, messages);
  // Open fills the three file fields and the values beside them, never the label or the RAM budget.
  ShowEdits(view_, panel, kFileEdits);
  base_path_ = panel.base_path;
  export_folder_ = panel.export_folder;
}

void TForm1::Button3Click() {
  const MainPanel panel = ReadMainPanel();
  // The budget is first read after the tile listing is written: a typo must stop Encode before any
  // file is read or written, or the set would mix new tiles with the earlier map listings.
  runtime::StrToInt(panel.max_ram);
  ListBoxMessages messages(view_, "ListBox2");
  EncodeExportSet(panel, messages);
}

void TForm1::PickFile(std::string_view dialog, std::string_view target) {
  if (const std::optional<std::string> chosen = RunDialog(dialog)) view_.SetText(target, *chosen);
}

void TForm1::OpenButtonClick() { PickFile("OpenDialog1", "FileNameEdit"); }
void TForm1::BAOpenButtonClick() { PickFile("OpenDialog2", "BAFileName"); }
void TForm1::Button1Click() { PickFile("OpenDialog2", "H2Tfilename"); }
void TForm1::CObuttonClick() { PickFile("OpenDialog2", "CFilename"); }

void TForm1::EncodeButtonClick() {
  ListBoxMessages messages(view_, "ListBox1");
  tools::EncodeMapGroups({.input_file = view_.Text("FileNameEdit")}, [this] { return RunDialog("SaveDialog1"); },
                         messages);
}

void TForm1::BAConvertBttnClick() {
  const std::optional<std::string> output = RunDialog("SaveDialog2");
  if (!output) return;
  // The first selected button of the group decides, in the order Byte, Word, Compressed Data.
  const tools::ListingMode mode = view_.Checked("RadioButton3")   ? tools::ListingMode::Byte
                                  : view_.Checked("RadioButton4") ? tools::ListingMode::Word
                                                                  : tools::ListingMode::CompressedData;
  tools::ConvertBinToListing(
      {.input_file = view_.Text("BAFileName"), .label = view_.Text("MapEdit"), .mode = mode, .output_file = *output});
}

void TForm1::h2tbuttonClick() { tools::HexToTile(view_.Text("H2Tfilename")); }

void TForm1::CompButtonClick() { tools::FourCompression(view_.Text("CFilename")); }

}  // namespace plenthor::app
