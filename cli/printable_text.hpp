// Texts from files and arguments made safe to print on a terminal, one line each.
#pragma once

#include <string>
#include <string_view>

namespace plenthor::cli {

// `text` with every byte that a terminal would not show as itself escaped: CR, LF and tab as
// "\r", "\n", "\t", other control characters, invisible characters such as a byte order mark, and
// bytes that are no printable UTF-8 as "\xHH".
// Printable UTF-8, the backslash of a Windows path included, passes unchanged.
std::string PrintableText(std::string_view text);

}  // namespace plenthor::cli
