// Qt file dialogs with the window's filter, default extension and initial folder texts.
#include "gui/qt/file_dialog.hpp"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QStringList>
#include <vector>

#include "gui/qt/view_text.hpp"

namespace plenthor::gui {
namespace {

// The file model's name filters for an entry's patterns, which are separated by ';'.
QStringList Patterns(std::string_view patterns) { return FromView(patterns).split(';', Qt::SkipEmptyParts); }

}  // namespace

QString NativeFolder(const QString& folder) {
#ifdef Q_OS_WIN
  return folder;
#else
  const bool has_drive = folder.size() >= 2 && folder[0].isLetter() && folder[1] == ':';
  if (!has_drive) return folder;
  QString rest = folder.mid(2);
  rest.replace('\\', '/');
  return rest.startsWith('/') ? rest : "/" + rest;
#endif
}

void ConfigureFileDialog(QFileDialog& dialog, const form::DialogLayout& layout, const std::string& initial_folder) {
  const bool save = layout.kind == form::DialogKind::kSave;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The save dialogs replace a chosen existing file without asking, as the commands expect.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  // Qt reads a filter's patterns from its text, so "Tile Studio Files (*.map;*.til;*.pal)" would
  // have to name them twice; Qt's own dialog lets the patterns be set beside the text instead.
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  const std::vector<form::FilterEntry> entries = form::FilterEntries(layout.filter);
  QStringList descriptions;
  for (const form::FilterEntry& entry : entries) descriptions << FromView(entry.description);
  dialog.setNameFilters(descriptions);
  auto* files = dialog.findChild<QFileSystemModel*>();
  const auto use_patterns = [files, entries, descriptions](const QString& description) {
    const qsizetype index = descriptions.indexOf(description);
    if (files != nullptr && index >= 0)
      files->setNameFilters(Patterns(entries[static_cast<std::size_t>(index)].patterns));
  };
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, use_patterns);
  if (!descriptions.isEmpty()) use_patterns(descriptions.first());
  dialog.setDefaultSuffix(FromView(form::DefaultSuffix(layout)));
  if (!initial_folder.empty()) dialog.setDirectory(NativeFolder(QString::fromStdString(initial_folder)));
}

std::optional<std::string> RunFileDialog(QWidget* parent, const form::DialogLayout& layout,
                                         const std::string& initial_folder) {
  QFileDialog dialog(parent);
  ConfigureFileDialog(dialog, layout, initial_folder);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdString();
}

}  // namespace plenthor::gui
