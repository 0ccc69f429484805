// Text-to-integer conversion: accepted notations, refused texts and the exact error text.
#include "runtime/int_conversion.hpp"

#include <gtest/gtest.h>

#include "runtime/runtime_error.hpp"

namespace plenthor::runtime {
namespace {

TEST(StrToInt, AcceptsDecimalAndDollarHex) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  // The lowest value is written as a subtraction because 2147483648 does not fit a 32-bit int
  // before the minus is applied. Leading zeros do not mean octal, and a sign goes before the
  // dollar.
  for (const Case& c : {Case{"3328", 3328}, Case{"$D00", 3328}, Case{"$d00", 3328}, Case{"0", 0}, Case{"-5", -5},
                        Case{"+7", 7}, Case{"-$10", -16}, Case{"$7FFFFFFF", 2147483647},
                        Case{"-2147483648", -2147483647 - 1}, Case{"007", 7}, Case{"$aBcD", 0xABCD}}) {
    EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
  }
}

TEST(StrToInt, RefusesAnythingElseNamingTheWholeText) {
  // Hex digits are a value, not a bit pattern: "$FFFFFFFF" is refused rather than read as -1, and
  // "$80000000" is one above the largest accepted value.
  for (const char* text : {"", " 12", "12 ", "$", "-", "+$", "12a", "0x10", "$G", "1.5", "$80000000", "2147483648",
                           "-2147483649", "$FFFFFFFF", "99999999999999999999"}) {
    try {
      StrToInt(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const ConvertError& error) {
      EXPECT_EQ(std::string(error.what()), std::string("'") + text + "' is not a valid integer value");
      EXPECT_EQ(error.code(), 0);
    }
  }
}

TEST(HexToInt, ConvertsOneDigitEitherCase) {
  const std::string digits = "0123456789ABCDEF";
  for (int value = 0; value < 16; ++value) {
    EXPECT_EQ(HexToInt(digits[static_cast<std::size_t>(value)]), value);
    // Lowering leaves '0' to '9' as they are, so this adds a new case only from 10 up.
    EXPECT_EQ(HexToInt(static_cast<char>(std::tolower(digits[static_cast<std::size_t>(value)]))), value);
  }
}

TEST(HexToInt, RefusesNonDigitWithDollarText) {
  for (char c : {'G', 'g', ' ', '\r', '\n', '$', '-'}) {
    try {
      HexToInt(c);
      ADD_FAILURE() << "accepted " << static_cast<int>(c);
    } catch (const ConvertError& error) {
      EXPECT_EQ(std::string(error.what()), std::string("'$") + c + "' is not a valid integer value");
    }
  }
  // Only the type is checked, because a NUL in the message would end the C string from what()
  // early.
  EXPECT_THROW(HexToInt('\0'), ConvertError);
}

TEST(HexToInt2, FirstDigitIsMostSignificant) {
  EXPECT_EQ(HexToInt2('1', '2', 'A', 'B'), 0x12AB);
  EXPECT_EQ(HexToInt2('1', '2', 'a', 'b'), 0x12AB);
  EXPECT_EQ(HexToInt2('F', 'F', 'F', 'F'), 0xFFFF);
  try {
    HexToInt2('1', '2', '\r', '\n');
    ADD_FAILURE();
  } catch (const ConvertError& error) {
    // The message names all four characters, the valid '1' and '2' included, with CR and LF
    // unescaped.
    EXPECT_EQ(std::string(error.what()), "'$12\r\n' is not a valid integer value");
  }
}

}  // namespace
}  // namespace plenthor::runtime
