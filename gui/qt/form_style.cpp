// The window's font and group box drawing.
#include "gui/qt/form_style.hpp"

#include <QFontDatabase>
#include <QPainter>
#include <QStyleOptionGroupBox>

#include "form/form_layout.hpp"

namespace plenthor::gui {
namespace {

// The scalable stand-in is wider than MS Sans Serif at one size: at 11 pixels "Tile Data:" overruns
// its label, at 10 every caption of the layout fits its control.
constexpr int kScaledFontPixels = 10;

// Where the caption starts, and the space kept clear either side of it, in pixels.
constexpr int kCaptionLeft = 8;
constexpr int kCaptionPadding = 2;

}  // namespace

QFont FormFont(qreal device_pixel_ratio) {
  static const bool loaded [[maybe_unused]] = [] {
    for (const char* file : {PLENTHOR_FORM_FONT_FILE, PLENTHOR_SCALED_FONT_FILE}) {
      QFontDatabase::addApplicationFont(file);
    }
    return true;
  }();
  const bool designed = qFuzzyCompare(device_pixel_ratio, 1.0);
  QFont font(designed ? QString::fromUtf8(form::kFontName.data(), static_cast<qsizetype>(form::kFontName.size()))
                      : QStringLiteral("Tahoma"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(designed ? form::kFontPixels : kScaledFontPixels);
  return font;
}

QRect FormStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub_control,
                                const QWidget* widget) const {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || box == nullptr) {
    return QProxyStyle::subControlRect(control, option, sub_control, widget);
  }
  const QFontMetrics& metrics = box->fontMetrics;
  switch (sub_control) {
    case SC_GroupBoxFrame:
      return box->rect.adjusted(0, metrics.height() / 2, 0, 0);
    case SC_GroupBoxLabel:
      if (box->text.isEmpty()) return {};
      return {kCaptionLeft, 0, metrics.horizontalAdvance(box->text) + 2 * kCaptionPadding, metrics.height()};
    case SC_GroupBoxContents:
      return box->rect.adjusted(2, metrics.height(), -2, -2);
    default:
      return QProxyStyle::subControlRect(control, option, sub_control, widget);
  }
}

void FormStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                   const QWidget* widget) const {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || box == nullptr) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  painter->save();
  // An etched line: shadow, then highlight one pixel below and right.
  const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget).adjusted(0, 0, -1, -1);
  painter->setPen(box->palette.color(QPalette::Mid));
  painter->drawRect(frame.adjusted(0, 0, -1, -1));
  painter->setPen(box->palette.color(QPalette::Light));
  painter->drawRect(frame.adjusted(1, 1, 0, 0));
  const QRect caption = subControlRect(control, option, SC_GroupBoxLabel, widget);
  if (!caption.isEmpty()) {
    painter->fillRect(caption, box->palette.color(QPalette::Window));
    drawItemText(painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, box->palette,
                 (box->state & State_Enabled) != 0, box->text, QPalette::WindowText);
  }
  painter->restore();
}

}  // namespace plenthor::gui
