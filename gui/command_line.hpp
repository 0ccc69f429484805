// The window program's own options, answered before Qt starts so that they need no display.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace plenthor::gui {

// What to print instead of opening the window: the help or the version text for the first of
// -h, --help or --version among `arguments` (the program name left out); nothing otherwise, Qt's own
// options (-platform NAME, -style NAME ...) included.
std::optional<std::string> TextInsteadOfWindow(std::span<char* const> arguments);

}  // namespace plenthor::gui
