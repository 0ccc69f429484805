// How the Qt renderer draws what the window's description takes from Windows: its font and its group boxes.
#pragma once

#include <QFont>
#include <QProxyStyle>

namespace plenthor::gui {

// The window's font on a screen of the given device pixel ratio (the desktop's scale). At 1:
// "MS Sans Serif" at 11 pixels, the font the layout's sizes were made for. That face is bitmaps alone,
// and Qt draws a bitmap glyph at its own size however the window is scaled, so at any other ratio the
// scalable Tahoma stands in, at a size in the window's own pixels that Qt draws at the screen's scale.
// Both are loaded from the font files found at build time, so a system without them installed still
// draws the real ones; where a file is missing, Qt's nearest sans serif stands in.
QFont FormFont(qreal device_pixel_ratio = 1.0);

// Draws a group box as Windows does: the frame's top line runs through the middle of the caption, so
// children placed below the caption's middle stay clear of it (Qt's own styles draw the line below the
// caption, through controls placed near a box's top).
class FormStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub_control,
                       const QWidget* widget) const override;
};

}  // namespace plenthor::gui
