// UTF-8 inside the program, UTF-16 at the Windows API.
#pragma once

#include <string>
#include <string_view>

namespace plenthor::runtime {

// A UTF-8 text as UTF-16; bytes that are no UTF-8 become U+FFFD.
std::wstring Widen(std::string_view text);

// A UTF-16 text as UTF-8; unpaired surrogates become U+FFFD.
std::string Narrow(std::wstring_view text);

}  // namespace plenthor::runtime
