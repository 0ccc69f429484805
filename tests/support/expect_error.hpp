// Asserts that an operation fails with exactly the text a user would see.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "runtime/runtime_error.hpp"
#include "tests/support/expect_exception.hpp"

namespace plenthor::testing {

// As ExpectExceptionText, with the runtime's error type unless another is named.
template <typename Error = runtime::RuntimeError, typename Operation>
void ExpectErrorText(Operation operation, const std::string& text) {
  ExpectExceptionText<Error>(operation, text);
}

// As ExpectErrorText, and the error names `file` as the file it concerns.
template <typename Error = runtime::RuntimeError, typename Operation>
void ExpectErrorAbout(Operation operation, const std::string& file, const std::string& text) {
  try {
    operation();
    ADD_FAILURE() << "no error, expected " << file << ": " << text;
  } catch (const Error& error) {
    EXPECT_EQ(std::string(error.what()), text);
    EXPECT_EQ(error.file(), file);
  }
}

// As ExpectErrorText, for the line a front end shows: the error's file and place in it, then its
// text. The text itself may not name the file again, which the front end puts in front of it.
template <typename Operation>
void ExpectLocatedErrorText(Operation operation, const std::string& located) {
  try {
    operation();
    ADD_FAILURE() << "no error, expected " << located;
  } catch (const runtime::RuntimeError& error) {
    EXPECT_EQ(runtime::LocatedText(error), located);
    if (!error.file().empty()) {
      EXPECT_EQ(error.text().find(error.file()), std::string::npos) << error.text();
    }
  }
}

}  // namespace plenthor::testing
