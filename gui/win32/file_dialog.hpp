// The system's standard Open and Save dialogs for the window's four dialog descriptions.
#pragma once

#include <optional>
#include <string>

#include "form/form_layout.hpp"
#include "runtime/windows/windows_api.hpp"

namespace plenthor::gui::win32 {

// The filter as the dialog takes it: each description and its patterns ended by a null, and one
// more null after the last pair.
std::wstring DialogFilter(const form::DialogLayout& dialog);

// The default extension without its "*." ("*.bin" -> "bin"), which the dialog would otherwise
// append as it stands; empty when the dialog has none.
std::wstring DefaultExtension(const form::DialogLayout& dialog);

// Shows the dialog owned by `owner`, starting in `initial_folder` (empty: the system's choice); the
// chosen file's full path (UTF-8), or nothing when the user cancelled.
std::optional<std::string> RunFileDialog(HWND owner, const form::DialogLayout& dialog, const std::string& initial_folder);

}  // namespace plenthor::gui::win32
