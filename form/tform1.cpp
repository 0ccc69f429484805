// Form1's handlers: each reads its controls, calls one command, and writes back what the command found.
#include "form/tform1.hpp"

#include <array>
#include <exception>
#include <vector>

#include "app/export_set_names.hpp"
#include "app/import_command.hpp"
#include "common/message_sink.hpp"
#include "form/main_panel_texts.hpp"
#include "runtime/file_system.hpp"
#include "tools/bin_to_listing.hpp"
#include "tools/four_compression.hpp"
#include "tools/hex_to_tile.hpp"
#include "tools/map_group_tool.hpp"

namespace plenthor::form {
namespace {

// A list box of the view as the commands' message sink.
class ListBoxMessages : public common::MessageSink {
 public:
  ListBoxMessages(FormView& view, ControlName list_box) : view_(view), list_box_(list_box) {}
  void Add(const std::string& line) override { view_.AddLine(list_box_, line); }

 private:
  FormView& view_;
  ControlName list_box_;
};

// Shows the panel's texts in their controls: all of them, or the three file fields alone.
void ShowTexts(FormView& view, const app::MainPanel& panel, std::span<const MainPanelText> texts) {
  for (const MainPanelText& text : texts) {
    if (text.control) view.SetText(*text.control, panel.*text.field);
  }
}
constexpr std::span<const MainPanelText> kFileTexts = std::span(kMainPanelTexts).first<kFileTextCount>();

// The question asked before an import replaces the files of an earlier set.
std::string ReplaceQuestion(const std::string& source, const std::vector<std::string>& existing) {
  std::string question = "Importing " + source + " replaces the export set's files\n";
  for (const std::string& file : existing) question += "\n" + file;
  return question + "\n\nReplace them?";
}

}  // namespace

std::span<const TForm1::Wiring> TForm1::Wirings() {
  static constexpr std::array<Wiring, 10> kWiring = {{
      {kButton2, &TForm1::Button2Click},
      {kButton3, &TForm1::Button3Click},
      {kOpenButton, &TForm1::OpenButtonClick},
      {kEncodeButton, &TForm1::EncodeButtonClick},
      {kBAOpenButton, &TForm1::BAOpenButtonClick},
      {kBAConvertBttn, &TForm1::BAConvertBttnClick},
      {kButton1, &TForm1::Button1Click},
      {kH2tbutton, &TForm1::h2tbuttonClick},
      {kCObutton, &TForm1::CObuttonClick},
      {kCompButton, &TForm1::CompButtonClick},
  }};
  return kWiring;
}

TForm1::TForm1(FormView& view) : view_(view) {
  for (const DialogLayout& dialog : FormDialogs()) initial_folders_[std::string(dialog.name)] = dialog.initial_folder;
}

std::span<const ControlName> TForm1::WiredButtons() {
  static const std::vector<ControlName> buttons = [] {
    std::vector<ControlName> names;
    for (const Wiring& wiring : Wirings()) names.push_back(wiring.button);
    return names;
  }();
  return buttons;
}

void TForm1::Click(std::string_view button) {
  for (const Wiring& wiring : Wirings()) {
    if (wiring.button.text() == button) return Run(wiring.handler);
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

std::optional<std::string> TForm1::RunDialog(DialogName dialog) {
  return view_.RunDialog(Dialog(dialog), InitialFolder(dialog));
}

app::MainPanel TForm1::ReadMainPanel() const {
  app::MainPanel panel;
  for (const MainPanelText& text : kMainPanelTexts) {
    if (text.control) panel.*text.field = view_.Text(*text.control);
  }
  panel.base_path = base_path_;
  panel.export_folder = export_folder_;
  return panel;
}

void TForm1::FormCreate() {
  const SettingsLoad load = settings_file_.Load();
  // A settings file the window cannot use never stops it from starting: one line says why.
  if (!load.problem.empty()) view_.AddLine(kListBox2, load.problem);
  if (!load.record) return;
  ShowTexts(view_, *load.record, kMainPanelTexts);
  base_path_ = load.record->base_path;
  // The export folder comes back only as where the open dialog starts.
  initial_folders_.find(kOpenDialog1.text())->second = load.record->export_folder;
}

void TForm1::FormClose() { settings_file_.Store(ReadMainPanel()); }

std::optional<std::string> TForm1::ImportBeside(const std::string& source) {
  // The same set, under the same name, as the command line's import of the file alone.
  app::ImportRequest request;
  request.source = source;
  const app::ExportSetNames names(app::ImportOutputBase(request));
  std::vector<std::string> existing;
  for (const std::string& file : {names.tile_file, names.map_file, names.palette_file}) {
    if (runtime::FileExists(file)) existing.push_back(file);
  }
  // A source that is not there fails in the import before anything is written: nothing to ask.
  const bool replaces = !existing.empty() && runtime::FileExists(source);
  if (replaces && !view_.Ask(ReplaceQuestion(source, existing))) return std::nullopt;
  ListBoxMessages messages(view_, kListBox2);
  app::ImportExportSet(request, messages);
  return names.map_file;
}

void TForm1::Button2Click() {
  const std::optional<std::string> chosen = RunDialog(kOpenDialog1);
  if (!chosen) return;
  std::string set_file = *chosen;
  if (app::IsImportSource(*chosen)) {
    const std::optional<std::string> map_file = ImportBeside(*chosen);
    if (!map_file) return;
    set_file = *map_file;
  }
  app::MainPanel panel = ReadMainPanel();
  ListBoxMessages messages(view_, kListBox2);
  app::OpenExportSet(set_file, panel, messages);
  // Open fills the three file fields and the values beside them, never the label or the RAM budget.
  ShowTexts(view_, panel, kFileTexts);
  base_path_ = panel.base_path;
  export_folder_ = panel.export_folder;
}

void TForm1::Button3Click() {
  const app::MainPanel panel = ReadMainPanel();
  ListBoxMessages messages(view_, kListBox2);
  app::EncodeExportSet(panel, messages);
}

void TForm1::PickFile(DialogName dialog, ControlName target) {
  if (const std::optional<std::string> chosen = RunDialog(dialog)) view_.SetText(target, *chosen);
}

void TForm1::OpenButtonClick() { PickFile(kOpenDialog1, kFileNameEdit); }
void TForm1::BAOpenButtonClick() { PickFile(kOpenDialog2, kBAFileName); }
void TForm1::Button1Click() { PickFile(kOpenDialog2, kH2Tfilename); }
void TForm1::CObuttonClick() { PickFile(kOpenDialog2, kCFilename); }

void TForm1::EncodeButtonClick() {
  ListBoxMessages messages(view_, kListBox1);
  tools::EncodeMapGroups({.input_file = view_.Text(kFileNameEdit)}, [this] { return RunDialog(kSaveDialog1); },
                         messages);
}

void TForm1::BAConvertBttnClick() {
  const std::optional<std::string> output = RunDialog(kSaveDialog2);
  if (!output) return;
  // The first selected button of the group decides, in the order Byte, Word, Compressed Data.
  const tools::ListingMode mode = view_.Checked(kRadioButton3)   ? tools::ListingMode::Byte
                                  : view_.Checked(kRadioButton4) ? tools::ListingMode::Word
                                                                 : tools::ListingMode::CompressedData;
  tools::ConvertBinToListing(
      {.input_file = view_.Text(kBAFileName), .label = view_.Text(kMapEdit), .mode = mode, .output_file = *output});
}

void TForm1::h2tbuttonClick() { tools::HexToTile(view_.Text(kH2Tfilename)); }

void TForm1::CompButtonClick() { tools::FourCompression(view_.Text(kCFilename)); }

}  // namespace plenthor::form
