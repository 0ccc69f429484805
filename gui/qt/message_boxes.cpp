// Qt's critical and question message boxes as the window's error and question boxes.
#include "gui/qt/message_boxes.hpp"

#include <QMessageBox>
#include <QWidget>

namespace plenthor::gui {
namespace {

QString Title(QWidget* window) { return window != nullptr ? window->windowTitle() : QString("Plenthor"); }

}  // namespace

void ShowErrorBox(QWidget* window, const QString& text) { QMessageBox::critical(window, Title(window), text); }

bool AskQuestionBox(QWidget* window, const QString& question) {
  // No is the default: Enter pressed by habit keeps the earlier files.
  return QMessageBox::question(window, Title(window), question, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace plenthor::gui
