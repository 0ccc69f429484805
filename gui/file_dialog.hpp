// The four file dialogs behind a small interface, so tests can answer them without a screen.
#pragma once

#include <QString>

class QWidget;

namespace plenthor::gui {

class FileDialog {
 public:
  virtual ~FileDialog() = default;
  // Shows the dialog; true when the user confirmed a file.
  virtual bool Execute() = 0;
  // The confirmed file's full path.
  virtual QString FileName() const = 0;
  virtual void SetInitialDir(const QString& folder) = 0;
  virtual QString InitialDir() const = 0;
};

struct FileDialogSettings {
  enum class Kind { Open, Save };
  Kind kind = Kind::Open;
  QString filter;             // "description|patterns|..." pairs
  QString default_extension;  // such as "*.bin"
  QString initial_dir;        // may name a drive ("C:\")
};

// Qt's file dialog configured from the settings above.
class QtFileDialog : public FileDialog {
 public:
  QtFileDialog(QWidget* parent, FileDialogSettings settings);
  bool Execute() override;
  QString FileName() const override { return file_name_; }
  void SetInitialDir(const QString& folder) override { settings_.initial_dir = folder; }
  QString InitialDir() const override { return settings_.initial_dir; }

 private:
  QWidget* parent_;
  FileDialogSettings settings_;
  QString file_name_;
};

// "desc|patterns" pairs as Qt name filters: "desc (patterns)"; a description without patterns
// stands for itself.
QString QtNameFilters(const QString& filter);

// A drive-letter folder such as "C:\" becomes the file system's root where there are no drives.
QString NativeFolder(const QString& folder);

}  // namespace plenthor::gui
