// The real Win32 window in a temporary current directory, driven through its window messages, its file
// dialogs, question box and error box the window tests' scripted seams.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "gui/win32/win32_form.hpp"
#include "runtime/windows/wide_text.hpp"
#include "tests/support/scripted_seams.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::gui::win32 {

class WindowTest : public ::testing::Test, public testing::ScriptedSeams {
 protected:
  WindowTest() : in_folder_(folder_.path()) {}
  ~WindowTest() override { form_.reset(); }

  // Creates and shows the window as the program does, running FormCreate.
  Win32Form& Start() { return StartWith(Seams()); }
  // Creates and shows the window with these seams alone.
  Win32Form& StartWith(FormSeams seams) {
    form_ = std::make_unique<Win32Form>(std::move(seams));
    form_->Show(SW_SHOWNORMAL);
    Pump();
    return *form_;
  }
  // Closes the window as the close box does, running FormClose.
  void Close() {
    SendMessageW(form_->window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(form_->window(), nullptr) << "the window is gone after WM_CLOSE";
    Pump();
    form_.reset();
  }
  // Handles every waiting message the way the program's message loop does.
  void Pump() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) form_->Dispatch(message);
  }

  HWND Window(std::string_view control) const { return form_->Control(control); }
  void SetField(std::string_view control, const std::string& text) {
    SendMessageW(Window(control), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(runtime::Widen(text).c_str()));
  }
  std::string Field(std::string_view control) const {
    std::wstring text(static_cast<std::size_t>(SendMessageW(Window(control), WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(SendMessageW(Window(control), WM_GETTEXT, text.size(),
                                                      reinterpret_cast<LPARAM>(text.data()))));
    return runtime::Narrow(text);
  }
  void Press(std::string_view button) { SendMessageW(Window(button), BM_CLICK, 0, 0); }
  std::vector<std::string> Lines(std::string_view list_box) const {
    std::vector<std::string> lines;
    const LRESULT count = SendMessageW(Window(list_box), LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      std::wstring line(static_cast<std::size_t>(SendMessageW(Window(list_box), LB_GETTEXTLEN, i, 0)) + 1, L'\0');
      line.resize(static_cast<std::size_t>(
          SendMessageW(Window(list_box), LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()))));
      lines.push_back(runtime::Narrow(line));
    }
    return lines;
  }

  testing::TempFolder folder_;
  testing::CurrentDirectoryGuard in_folder_;
  std::unique_ptr<Win32Form> form_;
};

}  // namespace plenthor::gui::win32
