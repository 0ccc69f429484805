// The window Form1: the main panel, the four converter panels, their handlers, and the settings at start and close.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "app/settings_file.hpp"
#include "gui/file_dialog.hpp"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace plenthor::gui {

// What a test replaces: the four dialogs and the error box. Empty members get the real ones.
struct FormSeams {
  std::unique_ptr<FileDialog> OpenDialog1;
  std::unique_ptr<FileDialog> SaveDialog1;
  std::unique_ptr<FileDialog> OpenDialog2;
  std::unique_ptr<FileDialog> SaveDialog2;
  std::function<void(const QString& text)> error_box;
};

class TForm1 : public QWidget {
 public:
  explicit TForm1(FormSeams seams = {}, QWidget* parent = nullptr);
  ~TForm1() override;

  // Panels, in creation and tab order.
  QGroupBox* PlenthorBox;
  QGroupBox* BtoABox;
  QGroupBox* GroupBox1;
  QGroupBox* CompressBox;
  QGroupBox* GroupBox2;

  // Main panel.
  QLabel* Label1;
  QLineEdit* TileFileEdit;
  QLabel* Label2;
  QLineEdit* MapFileEdit;
  QLabel* Label3;
  QLineEdit* PalFileEdit;
  QLabel* Label4;
  QLineEdit* FileLabelEdit;
  QPushButton* Button2;
  QPushButton* Button3;
  QLabel* Label5;
  QLineEdit* MaxRamEdit;
  QListWidget* ListBox2;

  // Binary map group tool.
  QPushButton* EncodeButton;
  QListWidget* ListBox1;
  QGroupBox* PlenthorFileBox;
  QPushButton* OpenButton;
  QLineEdit* FileNameEdit;
  QGroupBox* PlenthoroptionBox;
  QRadioButton* RadioButton2;
  QRadioButton* RadioButton1;
  QCheckBox* PlenthorCompCheckBox;

  // Binary-to-listing converter.
  QPushButton* BAOpenButton;
  QLineEdit* BAFileName;
  QPushButton* BAConvertBttn;
  QRadioButton* RadioButton3;
  QRadioButton* RadioButton4;
  QLineEdit* MapEdit;
  QRadioButton* RadioButton5;
  QLabel* MapLabel;

  // Hex-to-tile converter.
  QLineEdit* H2Tfilename;
  QPushButton* Button1;
  QPushButton* h2tbutton;

  // Raw plane compressor.
  QLineEdit* CFilename;
  QPushButton* CObutton;
  QPushButton* CompButton;
  QLineEdit* Edit1;

  std::unique_ptr<FileDialog> OpenDialog1;
  std::unique_ptr<FileDialog> SaveDialog1;
  std::unique_ptr<FileDialog> OpenDialog2;
  std::unique_ptr<FileDialog> SaveDialog2;

  // Handlers of the event table.
  void FormCreate();
  void FormClose();
  void Button2Click();
  void Button3Click();
  void OpenButtonClick();
  void EncodeButtonClick();
  void BAOpenButtonClick();
  void BAConvertBttnClick();
  void Button1Click();
  void h2tbuttonClick();
  void CObuttonClick();
  void CompButtonClick();

  const std::string& base_path() const { return base_path_; }
  const std::string& export_folder() const { return export_folder_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreatePanels();
  void CreateMainPanel();
  void CreateMapGroupPanel();
  void CreateBinToListingPanel();
  void CreateConverterPanels();
  void CreateDialogs(FormSeams& seams);
  void SetTabOrder();
  void WireHandlers();
  // Runs a handler; a failure it raises is shown in the error box and the window goes on.
  void RunHandler(void (TForm1::*handler)());
  void PickFile(FileDialog& dialog, QLineEdit* target);

  std::function<void(const QString&)> error_box_;
  // Run-wide values beside the controls.
  std::string base_path_;
  std::string export_folder_;
  app::SettingsFile settings_file_;
};

}  // namespace plenthor::gui
