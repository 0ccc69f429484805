// What the window's behaviour needs of a toolkit: the renderers (Qt, Win32) and the tests' fake implement it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/form_layout.hpp"

namespace plenthor::app {

// Controls are named as in FormControls(); all texts are UTF-8.
class FormView {
 public:
  virtual ~FormView() = default;

  virtual std::string Text(std::string_view control) const = 0;
  virtual void SetText(std::string_view control, const std::string& text) = 0;
  // Whether a radio button or check box is selected.
  virtual bool Checked(std::string_view control) const = 0;
  // Appends a line at the end of a list box; the list is never cleared, selected or scrolled.
  virtual void AddLine(std::string_view list_box, const std::string& line) = 0;
  // The system's standard error box, modal; returns when the user dismissed it.
  virtual void ShowError(const std::string& text) = 0;
  // Shows a standard file dialog starting in `initial_folder` (empty: the system's choice); the
  // chosen file's full path, or nothing when the user cancelled.
  virtual std::optional<std::string> RunDialog(const DialogLayout& dialog, const std::string& initial_folder) = 0;
};

}  // namespace plenthor::app
