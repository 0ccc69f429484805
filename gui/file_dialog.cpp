// Qt file dialogs with the window's filter, default extension and initial folder texts.
#include "gui/file_dialog.hpp"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace plenthor::gui {

// Builds a new Qt dialog from the stored settings on each Execute and keeps the confirmed path for
// FileName. The filter text and the initial folder are first converted to the forms Qt takes. A
// folder set between calls is used by the next Execute.
QString QtNameFilters(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList filters;
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    const QString description = parts[i];
    // A description without patterns doubles as its own pattern; "Maps|*.map;*.til" becomes "Maps
    // (*.map *.til)".
    QString patterns = i + 1 < parts.size() ? parts[i + 1] : description;
    patterns.replace(';', ' ');
    filters << description + " (" + patterns + ")";
  }
  return filters.join(";;");
}

QString NativeFolder(const QString& folder) {
#ifdef Q_OS_WIN
  return folder;
#else
  const bool has_drive = folder.size() >= 2 && folder[0].isLetter() && folder[1] == ':';
  if (!has_drive) return folder;
  // Drops the drive: "C:\Data" and "C:Data" both give "/Data".
  QString rest = folder.mid(2);
  rest.replace('\\', '/');
  return rest.startsWith('/') ? rest : "/" + rest;
#endif
}

QtFileDialog::QtFileDialog(QWidget* parent, FileDialogSettings settings)
    : parent_(parent), settings_(std::move(settings)) {}

bool QtFileDialog::Execute() {
  const bool save = settings_.kind == FileDialogSettings::Kind::Save;
  QFileDialog dialog(parent_);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The save dialogs replace a chosen existing file without asking, as the commands expect.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setNameFilter(QtNameFilters(settings_.filter));
  QString suffix = settings_.default_extension;
  // "*.bin" becomes "bin", as Qt adds the dot itself.
  if (suffix.startsWith("*.")) suffix = suffix.mid(2);
  dialog.setDefaultSuffix(suffix);
  if (!settings_.initial_dir.isEmpty()) dialog.setDirectory(NativeFolder(settings_.initial_dir));
  // A cancelled dialog leaves the path of an earlier confirmed one in file_name_.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  file_name_ = QDir::toNativeSeparators(dialog.selectedFiles().first());
  return true;
}

}  // namespace plenthor::gui
