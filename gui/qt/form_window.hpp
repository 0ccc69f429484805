// The Qt renderer of Form1: widgets built from app/'s description, their events handed to app::TForm1.
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/form_view.hpp"
#include "app/tform1.hpp"

class QStyle;

namespace plenthor::gui {

// What a test replaces: the file dialogs and the error box. Empty members get the real ones.
struct FormSeams {
  std::function<std::optional<std::string>(const app::DialogLayout& dialog, const std::string& initial_folder)> dialog;
  std::function<void(const std::string& text)> error_box;
};

class FormWindow : public QWidget, public app::FormView {
 public:
  // Builds every control and runs FormCreate, so the window is ready to show.
  explicit FormWindow(FormSeams seams = {}, QWidget* parent = nullptr);
  ~FormWindow() override;

  std::string Text(std::string_view control) const override;
  void SetText(std::string_view control, const std::string& text) override;
  bool Checked(std::string_view control) const override;
  void AddLine(std::string_view list_box, const std::string& line) override;
  void ShowError(const std::string& text) override;
  std::optional<std::string> RunDialog(const app::DialogLayout& dialog, const std::string& initial_folder) override;

  // The widget built for a control of the layout; throws std::out_of_range for an unknown name.
  QWidget* Widget(std::string_view control) const;
  // Widget(control) as the kind of widget it must be; another kind is a programming error.
  template <typename Kind>
  Kind* Find(std::string_view control) const {
    Kind* widget = qobject_cast<Kind*>(Widget(control));
    if (widget == nullptr) throw std::logic_error("Form1's " + std::string(control) + " is another kind of control");
    return widget;
  }

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Picks the font for the screen the window shows on, and again whenever it moves to another.
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void SetTabOrder();
  void UseScreensFont();

  FormSeams seams_;
  std::unique_ptr<QStyle> style_;
  std::map<std::string, QWidget*, std::less<>> widgets_;
  app::TForm1 form_;
};

}  // namespace plenthor::gui
