// Integer conversion with the same errors whether it reads a field or a file's hex digits.
#include "runtime/int_conversion.hpp"

#include <limits>
#include <string>

#include "core/hex_digits.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::runtime {
namespace {

// Digit value in the given base (10 or 16), or -1.
int DigitValue(char c, int base) {
  const int value = core::HexDigitValue(static_cast<std::uint8_t>(c));
  // With base 10 the letters A to F, worth 10 to 15, fail this test and become -1; a negative
  // value passes through as it is.
  return value < base ? value : -1;
}

}  // namespace

std::int32_t StrToInt(std::string_view text) {
  std::string_view rest = text;
  bool negative = false;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  int base = 10;
  // The sign comes before the "$": "-$10" gives -16, while "$-10" fails on its '-'.
  if (!rest.empty() && rest.front() == '$') {
    base = 16;
    rest.remove_prefix(1);
  }
  // Catches "-" and "+$" as well as "", which would otherwise skip the loop and come out as 0.
  if (rest.empty()) throw ConvertError(std::string(text));

  // The negative side reaches one further, 2147483648, which only fits once widened to 64 bits.
  const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                      : std::numeric_limits<std::int32_t>::max();
  std::int64_t magnitude = 0;
  for (char c : rest) {
    const int digit = DigitValue(c, base);
    if (digit < 0) throw ConvertError(std::string(text));
    magnitude = magnitude * base + digit;
    // Tested after every digit, so the next multiplication starts from at most 2147483648 and
    // cannot overflow, however long the text.
    if (magnitude > limit) throw ConvertError(std::string(text));
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

int HexToInt(char digit) {
  const int value = DigitValue(digit, 16);
  if (value < 0) throw ConvertError(std::string{'$', digit});
  return value;
}

int HexToInt2(char c1, char c2, char c3, char c4) {
  int value = 0;
  for (char c : {c1, c2, c3, c4}) {
    const int digit = DigitValue(c, 16);
    if (digit < 0) throw ConvertError(std::string{'$', c1, c2, c3, c4});
    // "1A2F" builds up as 1, 26, 418, 6703.
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace plenthor::runtime
