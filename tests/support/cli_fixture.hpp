// A temporary folder to run plenthor-cli in, as the current directory of each run.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/process.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::testing {

class CliFixture : public ::testing::Test {
 protected:
  // A run that ends by a signal fails the test; the caller checks the exit status.
  ProcessResult Run(const std::vector<std::string>& arguments) {
    ProcessResult result = RunCli(arguments, folder_.path());
    EXPECT_EQ(result.signal, 0);
    return result;
  }

  TempFolder folder_;
};

}  // namespace plenthor::testing
