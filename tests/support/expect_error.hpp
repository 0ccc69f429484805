// Asserts that an operation fails with exactly the text a user would see.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "runtime/runtime_error.hpp"

namespace plenthor::testing {

template <typename Operation>
void ExpectErrorText(Operation operation, const std::string& text) {
  try {
    operation();
    ADD_FAILURE() << "no error, expected " << text;
  } catch (const runtime::RuntimeError& error) {
    EXPECT_EQ(std::string(error.what()), text);
  }
}

}  // namespace plenthor::testing
