// The window Form1 drawn with the Win32 API: a top-level window, one child window per group box
// holding that box's controls, and the behaviour of app::TForm1 behind the buttons.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/form_view.hpp"
#include "app/tform1.hpp"
#include "runtime/windows/windows_api.hpp"

namespace plenthor::gui::win32 {

// What a test replaces: the modal dialogs, which would wait for a user, and the end of the program.
struct FormSeams {
  // Answers a file dialog instead of the system's; empty: the system's dialog is shown.
  std::function<std::optional<std::string>(const app::DialogLayout&, const std::string& initial_folder)> run_dialog;
  // Takes the error box's text instead of showing the system's message box; empty: the message box.
  std::function<void(const std::string&)> show_error;
  // Whether closing the window ends the thread's message loop, as the program's window does.
  bool quit_on_close = false;
};

class Win32Form : public app::FormView {
 public:
  // Creates the window and every control, hidden, and runs FormCreate.
  explicit Win32Form(FormSeams seams = {});
  ~Win32Form() override;
  Win32Form(const Win32Form&) = delete;
  Win32Form& operator=(const Win32Form&) = delete;

  // Shows the window and puts the keyboard focus on the first field of the main panel.
  void Show(int show_command);
  // One message of the thread's queue: the dialog keys (Tab, arrows, Enter on the focused button)
  // first, everything else to its window.
  void Dispatch(MSG& message);

  // Null once the window is closed.
  HWND window() const { return window_; }
  // The control of that name; for a group box, the child window that holds its controls.
  HWND Control(std::string_view name) const;
  // The font every control was given.
  HFONT font() const { return font_; }
  app::TForm1& form() { return form_; }

  std::string Text(std::string_view control) const override;
  void SetText(std::string_view control, const std::string& text) override;
  bool Checked(std::string_view control) const override;
  void AddLine(std::string_view list_box, const std::string& line) override;
  void ShowError(const std::string& text) override;
  std::optional<std::string> RunDialog(const app::DialogLayout& dialog, const std::string& initial_folder) override;

 private:
  struct Child {
    const app::ControlLayout* layout;
    HWND window;
    HWND frame;  // the group box's frame and caption; null for other controls
  };

  static LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM w_param, LPARAM l_param);
  static LRESULT CALLBACK PanelProcedure(HWND window, UINT message, WPARAM w_param, LPARAM l_param);
  LRESULT Handle(UINT message, WPARAM w_param, LPARAM l_param);
  void CreateChildren(std::string_view parent, HWND parent_window);
  const Child& Find(std::string_view name) const;

  FormSeams seams_;
  HFONT font_ = nullptr;
  HWND window_ = nullptr;
  HWND focus_ = nullptr;  // the control that had the focus when the window was last deactivated
  std::vector<Child> children_;
  app::TForm1 form_{*this};
};

// Runs the thread's message loop until the window is closed; the program's exit status.
int RunMessageLoop(Win32Form& form);

}  // namespace plenthor::gui::win32
