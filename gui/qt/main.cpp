// plenthor: the window program, drawn by Qt.
#include <QApplication>
#include <cstdio>

#include "gui/command_line.hpp"
#include "gui/qt/form_window.hpp"

int main(int argc, char** argv) {
  // Checked before QApplication exists: printing the help or the version needs no display.
  if (const auto text = plenthor::gui::TextInsteadOfWindow({argv + (argc > 0 ? 1 : 0), argv + argc})) {
    std::fputs(text->c_str(), stdout);
    return 0;
  }
  QApplication application(argc, argv);
  plenthor::gui::FormWindow form;
  form.show();
  return application.exec();
}
