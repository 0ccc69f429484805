// plenthor-screenshot: saves a picture of the window as it opens at its designed size and, beside it,
// enlarged to reveal all five panels, in the screen's pixels (at 200% twice the designed size).
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

#include "gui/qt/form_window.hpp"

namespace {
constexpr int kGap = 16;
constexpr int kSettleMilliseconds = 500;
}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: plenthor-screenshot OUT.png\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  plenthor::gui::FormWindow form;
  form.show();
  form.activateWindow();
  int status = 1;
  QTimer::singleShot(kSettleMilliseconds, [&] {
    const QPixmap designed = form.grab();
    const plenthor::form::ClientSize all_panels = plenthor::form::AllPanelsSize();
    form.resize(all_panels.width, all_panels.height);
    QTimer::singleShot(kSettleMilliseconds, [&, designed] {
      const QPixmap enlarged = form.grab();
      // Laid out in the window's own units on a picture of the screen's scale, so no pixel is resampled.
      const QSizeF left = designed.deviceIndependentSize();
      const QSizeF right = enlarged.deviceIndependentSize();
      const qreal scale = designed.devicePixelRatio();
      QPixmap both((QSizeF(left.width() + kGap + right.width(), std::max(left.height(), right.height())) * scale)
                       .toSize());
      both.setDevicePixelRatio(scale);
      both.fill(Qt::white);
      QPainter painter(&both);
      painter.drawPixmap(QPointF(0, 0), designed);
      painter.drawPixmap(QPointF(left.width() + kGap, 0), enlarged);
      painter.end();
      status = both.save(out) ? 0 : 1;
      form.close();
    });
  });
  application.exec();
  return status;
}
