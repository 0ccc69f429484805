// Names in error lines as a terminal shows them: what would be invisible, would reorder the line or is
// no UTF-8 is escaped byte by byte, and every printable character passes whole, also at the very end.
// POSIX only: a Windows command line holds UTF-16, so it cannot carry the stray bytes of the table.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/cli_fixture.hpp"

namespace plenthor::cli {
namespace {

struct NameCase {
  const char* what;
  std::string name;     // given as the input of a command, naming no file
  std::string printed;  // as the error line shows it
};

class ErrorLineNames : public testing::CliFixture {};

TEST_F(ErrorLineNames, EscapeWhatATerminalWouldNotShowAsItself) {
  const std::vector<NameCase> cases = {
      {"plain ASCII and a backslash", "a\\b.bin", "a\\b.bin"},
      {"tab and escape", "a\tb\x1B", "a\\tb\\x1B"},
      {"DEL", "a\x7F" "b", "a\\x7Fb"},
      {"first C1 control, U+0080", "a\xC2\x80", "a\\xC2\\x80"},
      {"next line, U+0085", "a\xC2\x85" "b", "a\\xC2\\x85b"},
      {"last C1 control, U+009F", "a\xC2\x9F", "a\\xC2\\x9F"},
      {"first character past the C1 controls, U+00A0", "a\xC2\xA0" "b", "a\xC2\xA0" "b"},
      {"right-to-left override, U+202E", "a\xE2\x80\xAE" "nib.exe", "a\\xE2\\x80\\xAEnib.exe"},
      {"left-to-right embedding, U+202A", "a\xE2\x80\xAA" "b", "a\\xE2\\x80\\xAAb"},
      {"first strong isolate, U+2068", "a\xE2\x81\xA8" "b", "a\\xE2\\x81\\xA8b"},
      {"zero width space, U+200B", "a\xE2\x80\x8B" "b", "a\\xE2\\x80\\x8Bb"},
      {"byte order mark", "\xEF\xBB\xBF" "a", "\\xEF\\xBB\\xBFa"},
      {"encoded high surrogate", "a\xED\xA0\x80" "b", "a\\xED\\xA0\\x80b"},
      {"encoded low surrogate", "a\xED\xBF\xBF", "a\\xED\\xBF\\xBF"},
      {"character just below the surrogates, U+D7FF", "a\xED\x9F\xBF", "a\xED\x9F\xBF"},
      {"overlong slash", "a\xC0\xAF" "b", "a\\xC0\\xAFb"},
      {"overlong three-byte form", "a\xE0\x80\xAF", "a\\xE0\\x80\\xAF"},
      {"past U+10FFFF", "a\xF4\x90\x80\x80", "a\\xF4\\x90\\x80\\x80"},
      {"lone continuation byte", "a\x80" "b", "a\\x80b"},
      {"two-byte character at the very end", "caf\xC3\xA9", "caf\xC3\xA9"},
      {"three-byte character at the very end", "price\xE2\x82\xAC", "price\xE2\x82\xAC"},
      {"four-byte character at the very end", "smile\xF0\x9F\x98\x80", "smile\xF0\x9F\x98\x80"},
      {"character cut short at the end", "price\xE2\x82", "price\\xE2\\x82"},
  };
  for (const NameCase& c : cases) {
    const testing::ProcessResult result = Run({"compress", c.name});
    EXPECT_EQ(result.exit_status, 1) << c.what;
    EXPECT_EQ(result.err, "plenthor-cli: " + c.printed + ": File not found\n") << c.what;
  }
}

}  // namespace
}  // namespace plenthor::cli
