// The window program's help and version texts.
#include "gui/command_line.hpp"

#include <string_view>

namespace plenthor::gui {
namespace {

// Holds the help text and picks what is printed in place of the window: arguments are compared
// whole and in order, and the first match ends the search.
constexpr const char* kHelp =
    "Usage: plenthor [OPTION]...\n"
    "Open the Plenthor window, which turns Tile Studio export sets (.til, .map, .pal)\n"
    "into compressed assembler listings (.ctil, .cmtl, .cmp), and converts single\n"
    "files with its four converter panels.\n"
    "\n"
    "Options:\n"
    "  -h, --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "Qt's own options, such as -platform NAME or -style NAME, are passed on to Qt.\n"
    "The same commands without a window: plenthor-cli.\n";

}  // namespace

std::optional<std::string> TextInsteadOfWindow(std::span<char* const> arguments) {
  // Taking each argument as a string_view makes == compare characters; on the bare pointers it
  // would compare addresses.
  for (const std::string_view argument : arguments) {
    if (argument == "-h" || argument == "--help") return kHelp;
    // PLENTHOR_VERSION must be a string literal, since it is joined to its neighbours at compile
    // time.
    if (argument == "--version") return "plenthor " PLENTHOR_VERSION "\n";
  }
  return std::nullopt;
}

}  // namespace plenthor::gui
