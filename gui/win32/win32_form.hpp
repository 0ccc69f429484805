// The window Form1 drawn with the Win32 API: a top-level window, one child window per group box
// holding that box's controls, and the behaviour of form::TForm1 behind the buttons.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/form_view.hpp"
#include "form/tform1.hpp"
#include "runtime/windows/windows_api.hpp"

namespace plenthor::gui::win32 {

using form::FormSeams;

// What closing the window ends: the window alone, or the thread's message loop too, as the program's
// window does.
enum class OnClose { kWindowOnly, kQuitMessageLoop };

class Win32Form : public form::SeamedFormView {
 public:
  // Creates the window and every control, hidden, and runs FormCreate.
  explicit Win32Form(FormSeams seams = {}, OnClose on_close = OnClose::kWindowOnly);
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
  form::TForm1& form() { return form_; }

  std::string Text(std::string_view control) const override;
  void SetText(std::string_view control, const std::string& text) override;
  bool Checked(std::string_view control) const override;
  void AddLine(std::string_view list_box, const std::string& line) override;

 protected:
  void ShowSystemError(const std::string& text) override;
  bool AskSystem(const std::string& question) override;
  std::optional<std::string> RunSystemDialog(const form::DialogLayout& dialog,
                                             const std::string& initial_folder) override;

 private:
  struct Child {
    const form::ControlLayout* layout;
    HWND window;
    HWND frame;  // the group box's frame and caption; null for other controls
  };

  static LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM w_param, LPARAM l_param);
  static LRESULT CALLBACK PanelProcedure(HWND window, UINT message, WPARAM w_param, LPARAM l_param);
  LRESULT Handle(UINT message, WPARAM w_param, LPARAM l_param);
  void CreateChildren(form::ControlName parent, HWND parent_window);
  const Child& Find(std::string_view name) const;

  OnClose on_close_;
  HFONT font_ = nullptr;
  HWND window_ = nullptr;
  HWND focus_ = nullptr;  // the control that had the focus when the window was last deactivated
  std::vector<Child> children_;
  form::TForm1 form_{*this};
};

// Runs the thread's message loop until the window is closed; the program's exit status.
int RunMessageLoop(Win32Form& form);

}  // namespace plenthor::gui::win32
