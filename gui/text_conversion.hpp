// Field texts to and from the 8-bit texts the commands and the settings file work with.
#pragma once

#include <QString>
#include <string>

namespace plenthor::gui {

// Qt's local 8-bit texts are UTF-8 everywhere but on Windows, where they use the ANSI code page.
#ifdef Q_OS_WIN
inline constexpr bool kLocalTextIsUtf8 = false;
#else
inline constexpr bool kLocalTextIsUtf8 = true;
#endif

inline std::string ToText(const QString& text) { return text.toLocal8Bit().toStdString(); }

inline QString FromText(const std::string& text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace plenthor::gui
