// GetOpenFileNameW and GetSaveFileNameW, filled from a dialog description.
#include "gui/win32/file_dialog.hpp"

#include <commdlg.h>

#include <vector>

#include "runtime/windows/wide_text.hpp"

namespace plenthor::gui::win32 {

std::wstring DialogFilter(const form::DialogLayout& dialog) {
  std::wstring filter;
  for (const form::FilterEntry& entry : form::FilterEntries(dialog.filter)) {
    filter += runtime::Widen(entry.description);
    filter += L'\0';
    filter += runtime::Widen(entry.patterns);
    filter += L'\0';
  }
  filter += L'\0';
  return filter;
}

std::wstring DefaultExtension(const form::DialogLayout& dialog) {
  return runtime::Widen(form::DefaultSuffix(dialog));
}

std::optional<std::string> RunFileDialog(HWND owner, const form::DialogLayout& dialog, const std::string& initial_folder) {
  const std::wstring filter = DialogFilter(dialog);
  const std::wstring extension = DefaultExtension(dialog);
  const std::wstring folder = runtime::Widen(initial_folder);
  // Long enough for any path the wide file APIs take.
  std::vector<wchar_t> file_name(32768, L'\0');

  OPENFILENAMEW request{};
  request.lStructSize = sizeof(request);
  request.hwndOwner = owner;
  request.lpstrFilter = filter.c_str();
  request.nFilterIndex = 1;
  request.lpstrFile = file_name.data();
  request.nMaxFile = static_cast<DWORD>(file_name.size());
  request.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  request.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  // File names typed into the fields are relative to the current folder, so a dialog must not move it.
  request.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
  const BOOL confirmed =
      dialog.kind == form::DialogKind::kOpen ? GetOpenFileNameW(&request) : GetSaveFileNameW(&request);
  if (!confirmed) return std::nullopt;
  return runtime::Narrow(file_name.data());
}

}  // namespace plenthor::gui::win32
