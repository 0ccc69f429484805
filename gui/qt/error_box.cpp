// Qt's critical message box as the error box.
#include "gui/qt/error_box.hpp"

#include <QMessageBox>
#include <QWidget>

namespace plenthor::gui {

void ShowErrorBox(QWidget* window, const QString& text) {
  QMessageBox::critical(window, window != nullptr ? window->windowTitle() : QString("Plenthor"), text);
}

}  // namespace plenthor::gui
