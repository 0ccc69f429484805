// plenthor-screenshot: shows the window enlarged to reveal all five panels and saves a picture of it.
#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

#include "gui/tform1.hpp"

namespace {
constexpr int kAllPanelsWidth = 569;
constexpr int kAllPanelsHeight = 649;
constexpr int kSettleMilliseconds = 500;
}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: plenthor-screenshot OUT.png\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  plenthor::gui::TForm1 form;
  form.resize(kAllPanelsWidth, kAllPanelsHeight);
  form.show();
  int status = 1;
  QTimer::singleShot(kSettleMilliseconds, [&] {
    status = form.grab().save(out) ? 0 : 1;
    form.close();
  });
  application.exec();
  return status;
}
