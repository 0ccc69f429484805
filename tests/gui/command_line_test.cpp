// The window program's --help and --version, decided before Qt sees the arguments.
#include "gui/command_line.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace plenthor::gui {
namespace {

// PLENTHOR_VERSION has to be a string literal, because the compiler joins it to the text on either
// side; the newline counts as part of the expected answer.
constexpr const char* kVersion = "plenthor " PLENTHOR_VERSION "\n";
constexpr const char* kHelpStart = "Usage: plenthor [OPTION]...\n";

// The strings arrive by value so that data() yields the writable char* of an argv, and they
// outlive the call that reads them. No program name is put in front: the first element is already
// the first option.
std::optional<std::string> Answer(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  return TextInsteadOfWindow(argv);
}

TEST(WindowCommandLine, HelpAndVersionOrTheWindow) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<std::string> starts_with;  // nothing: the window opens
  };
  const Case cases[] = {
      {{}, std::nullopt},
      {{"-platform", "offscreen"}, std::nullopt},
      {{"-style", "fusion", "-reverse"}, std::nullopt},
      {{"--versions"}, std::nullopt},
      {{"-version"}, std::nullopt},
      {{"--version"}, kVersion},
      {{"-platform", "xcb", "--version"}, kVersion},
      {{"--help"}, kHelpStart},
      {{"-h"}, kHelpStart},
      {{"--help", "--version"}, kHelpStart},
      {{"--version", "-h"}, kVersion},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> text = Answer(c.arguments);
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    // Asserted, because the block below dereferences both optionals and may do so only when they
    // agree.
    ASSERT_EQ(text.has_value(), c.starts_with.has_value());
    if (text) {
      EXPECT_EQ(text->substr(0, c.starts_with->size()), *c.starts_with);
    }
  }
}

// Compares the full text, since the table above checks just the beginning and would accept extra
// lines after the version.
TEST(WindowCommandLine, VersionIsTheWholeLine) { EXPECT_EQ(Answer({"--version"}), kVersion); }

TEST(WindowCommandLine, HelpNamesEveryOption) {
  const std::string help = *Answer({"--help"});
  for (const char* option : {"-h, --help", "--version", "-platform"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace plenthor::gui
