// Text to integer in the notation users type: decimal, or hexadecimal after "$".
#pragma once

#include <cstdint>
#include <string_view>

namespace plenthor::runtime {

// Converts an optional sign followed by decimal digits, or by "$" and hexadecimal digits
// (either case). Anything else, the empty text included, and any value outside the signed
// 32-bit range raise ConvertError naming the whole text.
std::int32_t StrToInt(std::string_view text);

// The value 0 to 15 of one hexadecimal digit, read as the text "$" + digit.
int HexToInt(char digit);

// The value 0 to 65535 of four hexadecimal digits, most significant first, read as "$" + digits.
int HexToInt2(char c1, char c2, char c3, char c4);

}  // namespace plenthor::runtime
