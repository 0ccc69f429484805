// The description's texts, UTF-8 in string views, as Qt's strings.
#pragma once

#include <QString>
#include <string_view>

namespace plenthor::gui {

inline QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace plenthor::gui
