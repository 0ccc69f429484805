// The Qt renderer of Form1: widgets built from app/'s description, their events handed to form::TForm1.
#pragma once

#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "form/form_view.hpp"
#include "form/tform1.hpp"

class QStyle;

namespace plenthor::gui {

using form::FormSeams;

class FormWindow : public QWidget, public form::SeamedFormView {
 public:
  // Builds every control and runs FormCreate, so the window is ready to show.
  explicit FormWindow(FormSeams seams = {}, QWidget* parent = nullptr);
  ~FormWindow() override;

  std::string Text(std::string_view control) const override;
  void SetText(std::string_view control, const std::string& text) override;
  bool Checked(std::string_view control) const override;
  void AddLine(std::string_view list_box, const std::string& line) override;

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
  void ShowSystemError(const std::string& text) override;
  bool AskSystem(const std::string& question) override;
  std::optional<std::string> RunSystemDialog(const form::DialogLayout& dialog,
                                             const std::string& initial_folder) override;
  void closeEvent(QCloseEvent* event) override;
  // Picks the font for the screen the window shows on, and again whenever it moves to another.
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void UseScreensFont();

  std::unique_ptr<QStyle> style_;
  std::map<std::string, QWidget*, std::less<>> widgets_;
  form::TForm1 form_;
};

}  // namespace plenthor::gui
