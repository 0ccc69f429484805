// What the window's behaviour needs of a toolkit: the renderers (Qt, Win32) and the tests' fake
// implement it. With form_layout.hpp, all a renderer is written from.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "form/form_layout.hpp"

namespace plenthor::form {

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
  // The system's standard question box with Yes and No, modal; whether the user answered Yes.
  virtual bool Ask(const std::string& question) = 0;
  // Shows a standard file dialog starting in `initial_folder` (empty: the system's choice); the
  // chosen file's full path, or nothing when the user cancelled.
  virtual std::optional<std::string> RunDialog(const DialogLayout& dialog, const std::string& initial_folder) = 0;
};

// What a test or a program without a user puts in place of a renderer's modal parts, which would
// wait for someone to answer. An empty member leaves the system's own.
struct FormSeams {
  // Answers a file dialog as FormView::RunDialog does.
  std::function<std::optional<std::string>(const DialogLayout& dialog, const std::string& initial_folder)> run_dialog;
  // Takes the error box's text.
  std::function<void(const std::string& text)> show_error;
  // Answers a question box as FormView::Ask does.
  std::function<bool(const std::string& question)> ask;
};

// A renderer's FormView: the seams answer first, the renderer's own system dialog, error box and
// question box when a seam is empty.
class SeamedFormView : public FormView {
 public:
  explicit SeamedFormView(FormSeams seams) : seams_(std::move(seams)) {}

  void ShowError(const std::string& text) final {
    if (seams_.show_error) return seams_.show_error(text);
    ShowSystemError(text);
  }
  bool Ask(const std::string& question) final {
    if (seams_.ask) return seams_.ask(question);
    return AskSystem(question);
  }
  std::optional<std::string> RunDialog(const DialogLayout& dialog, const std::string& initial_folder) final {
    if (seams_.run_dialog) return seams_.run_dialog(dialog, initial_folder);
    return RunSystemDialog(dialog, initial_folder);
  }

 protected:
  virtual void ShowSystemError(const std::string& text) = 0;
  virtual bool AskSystem(const std::string& question) = 0;
  virtual std::optional<std::string> RunSystemDialog(const DialogLayout& dialog, const std::string& initial_folder) = 0;

 private:
  FormSeams seams_;
};

}  // namespace plenthor::form
