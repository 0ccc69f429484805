// plenthor: the window program.
#include <QApplication>

#include "gui/tform1.hpp"

// Qt needs the application object before any widget; exec then runs events.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  plenthor::gui::TForm1 form;
  form.show();
  return application.exec();
}
