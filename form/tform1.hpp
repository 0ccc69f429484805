// The behaviour of the window Form1, written once for every toolkit: the settings at start and close,
// and the handler of each button, reading and writing the controls through a FormView.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/export_set_commands.hpp"
#include "form/form_view.hpp"
#include "form/settings_file.hpp"

namespace plenthor::form {

class TForm1 {
 public:
  explicit TForm1(FormView& view);

  // Runs the handler of a window event or button click; a failure it raises goes to the view's error
  // box, the one place where the window catches errors, and the window goes on. A click on a control
  // without a handler does nothing.
  void Created() { Run(&TForm1::FormCreate); }
  void Closing() { Run(&TForm1::FormClose); }
  void Click(std::string_view button);

  // The buttons that run a handler, in the order of the event table.
  static std::span<const ControlName> WiredButtons();

  const std::string& base_path() const { return base_path_; }
  const std::string& export_folder() const { return export_folder_; }
  // The folder a dialog opens in next; FormCreate sets OpenDialog1's from the settings record.
  const std::string& InitialFolder(std::string_view dialog) const;

 private:
  using Handler = void (TForm1::*)();
  struct Wiring {
    ControlName button;
    Handler handler;
  };
  // The event table: which button runs which handler.
  static std::span<const Wiring> Wirings();

  // Handlers of the event table; each raises its failure.
  // At start: fills the main panel from Plenthor.cfg, or says in its list why it cannot.
  void FormCreate();
  // At close: saves the main panel's fields in Plenthor.cfg.
  void FormClose();
  // "Tile and Map Compression" Open: picks a file of an export set, or a picture or Tiled map that it
  // imports into one first, and fills the three file fields.
  void Button2Click();
  // "Tile and Map Compression" Encode: writes the set's .ctil, .cmtl and .cmp.
  void Button3Click();
  // "Plenthor" Open: picks the map file whose groups the panel's Encode de-duplicates.
  void OpenButtonClick();
  // "Plenthor" Encode: writes the map file's unique groups and their index to a chosen file.
  void EncodeButtonClick();
  // "Bin to Asm For Map Data" Open: picks the binary file to list.
  void BAOpenButtonClick();
  // "Bin to Asm For Map Data" Convert: lists the binary file, in the chosen mode, to a chosen file.
  void BAConvertBttnClick();
  // "Hex To Tile" Open: picks the hex text tile file.
  void Button1Click();
  // "Hex To Tile" Hex To Tile: writes the tile file's planar rows to its name + ".bin".
  void h2tbuttonClick();
  // "Compress" Open: picks the file to compress.
  void CObuttonClick();
  // "Compress" CompButton: writes the file's 4-plane stream to its name + ".cbn".
  void CompButtonClick();

  void Run(Handler handler);
  // Shows a dialog from its current initial folder.
  std::optional<std::string> RunDialog(DialogName dialog);
  void PickFile(DialogName dialog, ControlName target);
  // Imports a picture or Tiled map into the export set beside it, after asking before an earlier set
  // of that name is replaced; the new set's map file, or nothing when the user kept the earlier set.
  std::optional<std::string> ImportBeside(const std::string& source);
  // The main panel's fields as the controls and the run-wide values hold them.
  app::MainPanel ReadMainPanel() const;

  FormView& view_;
  // Run-wide values beside the controls.
  std::string base_path_;
  std::string export_folder_;
  std::map<std::string, std::string, std::less<>> initial_folders_;
  SettingsFile settings_file_;
};

}  // namespace plenthor::form
