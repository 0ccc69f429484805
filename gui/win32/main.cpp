// plenthor.exe: the window program on Windows.
#include "gui/win32/win32_form.hpp"

// After windows.h, which it builds on.
#include <commctrl.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show_command) {
  // The manifest asks for version 6 of the common controls; their classes are registered here.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  plenthor::gui::win32::Win32Form form({}, plenthor::gui::win32::OnClose::kQuitMessageLoop);
  form.Show(show_command);
  return plenthor::gui::win32::RunMessageLoop(form);
}
