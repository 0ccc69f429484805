// How the Qt renderer draws what the window's description takes from Windows: its font and its group boxes.
#pragma once

#include <QFont>
#include <QProxyStyle>

namespace plenthor::gui {

// The window's font: "MS Sans Serif" at 11 pixels, the font the layout's sizes were made for. Loads
// the font file found at build time as an application font first, so a system without it installed
// still draws the real one; where the file is missing, Qt's nearest sans serif stands in.
QFont FormFont();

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
