// The window on a scaled desktop (ctest runs these at QT_SCALE_FACTOR 1.25 to 2 as well, and on a 100%
// and a 200% screen side by side): the designed layout at the screen's scale, and every caption drawn at
// that scale rather than at 100%.
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "gui/qt/form_style.hpp"
#include "tests/gui/form_harness.hpp"

namespace plenthor::gui {
namespace {

// "Tile Data:" in Label1 at 100%: the ink of MS Sans Serif's 13-pixel strike.
constexpr QSize kDesignedCaptionInk(44, 9);

// The bounds of every pixel that differs from the image's top-left one.
QRect Ink(const QImage& image) {
  const QRgb background = image.pixel(0, 0);
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

// A caption's ink in a screen's pixels: its height within a pixel of the designed one scaled, its width
// within a tenth (a scalable face spaces its letters a little differently from the bitmap strike).
void ExpectScaledInk(const QRect& ink, qreal scale) {
  EXPECT_NEAR(ink.height(), kDesignedCaptionInk.height() * scale, 1.0) << "at " << scale;
  EXPECT_NEAR(ink.width(), kDesignedCaptionInk.width() * scale, kDesignedCaptionInk.width() * scale / 10)
      << "at " << scale;
}

// The scale these tests run at: ctest's QT_SCALE_FACTOR, else none.
qreal RunScale() {
  return qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
}

// Label1 as the window draws it on a screen of the given scale: the font of that scale, "Tile Data:"
// at 100% as it always was, and else at that scale.
void ExpectCaptionDrawnAt(const FormWindow& form, qreal scale) {
  QWidget* label = form.Widget("Label1");
  EXPECT_EQ(QFontInfo(label->font()).family().toStdString(), scale == 1.0 ? "MS Sans Serif" : "Tahoma");
  const QImage caption = label->grab().toImage();
  ASSERT_EQ(caption.size(), (QSizeF(46, 13) * scale).toSize());
  if (scale == 1.0) {
    EXPECT_EQ(Ink(caption).size(), kDesignedCaptionInk);
  } else {
    ExpectScaledInk(Ink(caption), scale);
  }
}

TEST(FormFont, CaptionInkGrowsWithTheScale) {
  for (const qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
    QLabel label("Tile Data:");
    label.setFont(FormFont(scale));
    label.resize(46, 13);  // Label1's size
    QImage image((QSizeF(label.size()) * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QRect ink = Ink(image);
    if (scale == 1.0) {
      EXPECT_EQ(ink.size(), kDesignedCaptionInk) << "100% draws as it always has";
    } else {
      ExpectScaledInk(ink, scale);
    }
  }
}

TEST_F(FormTest, WindowIsTheLayoutAtTheScreensScale) {
  FormWindow& form = StartForm();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const qreal scale = RunScale();
  ASSERT_EQ(form.devicePixelRatioF(), scale) << "the window is on a screen of the run's scale";
  EXPECT_EQ(form.grab().size(), (QSizeF(281, 329) * scale).toSize());
  ExpectCaptionDrawnAt(form, scale);
}

TEST_F(FormTest, CaptionsFollowTheWindowToAScreenOfAnotherScale) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.size() != 2) GTEST_SKIP() << "needs a 100% and a 200% screen, as ctest's window_across_screens has";
  FormWindow& form = StartForm();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_EQ(form.devicePixelRatioF(), 1.0) << "the window opens on the first screen";
  // There and back: the font of each screen's scale, also when it is the one the window started with.
  for (const int screen : {1, 0}) {
    form.windowHandle()->setScreen(screens[screen]);
    const qreal scale = screens[screen]->devicePixelRatio();
    ASSERT_EQ(form.devicePixelRatioF(), scale);
    ExpectCaptionDrawnAt(form, scale);
  }
}

}  // namespace
}  // namespace plenthor::gui
