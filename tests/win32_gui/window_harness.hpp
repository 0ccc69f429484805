// The real Win32 window in a temporary current directory, driven through its window messages, with
// the file dialogs and question replies scripted and the error box recorded.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "gui/win32/win32_form.hpp"
#include "runtime/windows/wide_text.hpp"
#include "tests/form/scripted_replies.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::gui::win32 {

struct ShownDialog {
  std::string name;
  std::string initial_folder;
};

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() : in_folder_(folder_.path()) {}
  ~WindowTest() override { form_.reset(); }

  // Creates and shows the window as the program does, running FormCreate.
  Win32Form& Start() {
    FormSeams seams;
    seams.run_dialog = [this](const form::DialogLayout& dialog, const std::string& initial_folder) {
      shown_.push_back({std::string(dialog.name), initial_folder});
      if (answers_.empty()) {
        ADD_FAILURE() << dialog.name << " shown without a scripted answer";
        return std::optional<std::string>();
      }
      const std::optional<std::string> answer = answers_.front();
      answers_.pop_front();
      return answer;
    };
    seams.show_error = [this](const std::string& text) { errors_.push_back(text); };
    seams.ask = [this](const std::string& question) { return replies_.Ask(question); };
    return StartWith(std::move(seams));
  }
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

  // The next file dialog confirms this file, or is cancelled for std::nullopt.
  void Answer(std::optional<std::string> file) { answers_.push_back(std::move(file)); }
  // The next question box is answered Yes or No.
  void Reply(bool yes) { replies_.Reply(yes); }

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
  std::deque<std::optional<std::string>> answers_;
  std::vector<ShownDialog> shown_;
  std::vector<std::string> errors_;
  form::ScriptedReplies replies_;
};

}  // namespace plenthor::gui::win32
