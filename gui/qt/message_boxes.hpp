// The standard message boxes of the window: the error box that shows a failed command's text, and the
// question box that asks before a command replaces files.
#pragma once

#include <QString>

class QWidget;

namespace plenthor::gui {

// A modal critical message box titled with the window's caption, showing exactly `text`.
void ShowErrorBox(QWidget* window, const QString& text);

// A modal question box titled with the window's caption, with Yes and No (No the default); whether
// the user answered Yes.
bool AskQuestionBox(QWidget* window, const QString& question);

}  // namespace plenthor::gui
