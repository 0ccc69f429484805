// Asserts that an operation fails with an exception of one type and exactly a given text; for
// layers below the runtime, whose errors are not RuntimeErrors.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace plenthor::testing {

// The operation must raise an `Error` whose text is `text`; an error of another type leaves the
// test as an unexpected exception, which fails it too.
template <typename Error, typename Operation>
void ExpectExceptionText(Operation operation, const std::string& text) {
  try {
    operation();
    ADD_FAILURE() << "no error, expected " << text;
  } catch (const Error& error) {
    EXPECT_EQ(std::string(error.what()), text);
  }
}

}  // namespace plenthor::testing
