// Qt's file dialog showing one of the window's dialogs: its filter, default extension and initial folder.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "form/form_layout.hpp"

class QFileDialog;
class QWidget;

namespace plenthor::gui {

// Sets up `dialog` as `layout` describes: each filter entry shows its description as it stands and
// lists the files its patterns match ("*.asm|*.inc" shows "*.asm" and lists *.inc files).
void ConfigureFileDialog(QFileDialog& dialog, const form::DialogLayout& layout, const std::string& initial_folder);

// Shows the dialog modally; the chosen file's full path (UTF-8, native separators), or nothing when cancelled.
std::optional<std::string> RunFileDialog(QWidget* parent, const form::DialogLayout& layout,
                                         const std::string& initial_folder);

// A drive-letter folder such as "C:\" becomes the file system's root where there are no drives.
QString NativeFolder(const QString& folder);

}  // namespace plenthor::gui
