// The standard error box that shows a failed command's text.
#pragma once

#include <QString>

class QWidget;

namespace plenthor::gui {

// A modal critical message box titled with the window's caption, showing exactly `text`.
void ShowErrorBox(QWidget* window, const QString& text);

}  // namespace plenthor::gui
