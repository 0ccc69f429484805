// Where an error happened: the file and the place in it kept beside the text, and the line users read.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/runtime_error.hpp"

namespace plenthor::runtime {
namespace {

// Raises errors in each way a place can be attached and checks that the bare text stays apart from
// the line with file and place. Raised runs a callable and hands back the error it caught, so the
// assertions can work on a value outside the catch block. The second test sets places directly on
// an error to show which one is kept.
RuntimeError Raised(const std::function<void()>& raise) {
  try {
    raise();
  } catch (const RuntimeError& error) {
    return error;
  }
  // ADD_FAILURE rather than FAIL, which returns without a value and cannot be used in a function
  // that returns one.
  ADD_FAILURE() << "nothing raised";
  return RuntimeError("");
}

TEST(ErrorPlace, TheFileAndThePlaceStandInFrontOfTheTextWhichStaysWhole) {
  struct Case {
    const char* name;
    std::function<void()> raise;
    std::string what;
    std::string located;
  };
  const std::vector<Case> cases = {
      {"text alone", [] { throw RuntimeError("Disk full", 101); }, "Disk full", "Disk full"},
      {"file", [] { FailAbout("a.map", "no map"); }, "no map", "a.map: no map"},
      {"1-based byte", [] { FailAbout("a.til", "'G' is not a hex digit", 7); }, "'G' is not a hex digit",
       "a.til: byte 7: 'G' is not a hex digit"},
      // Offset 0 is a place like any other, unlike byte 0.
      {"offset 0", [] { FailAtOffset("a.cmp", 0, "no group index"); }, "no group index", "a.cmp: offset 0: no group index"},
      {"offset", [] { FailAtOffset("a.ctil", 31, "bad value"); }, "bad value", "a.ctil: offset 31: bad value"},
      {"byte 0 is no place", [] { FailAbout("a.pal", "short", 0); }, "short", "a.pal: short"},
  };
  for (const Case& c : cases) {
    const RuntimeError error = Raised(c.raise);
    EXPECT_EQ(std::string(error.what()), c.what) << c.name;
    EXPECT_EQ(LocatedText(error), c.located) << c.name;
  }
}

TEST(ErrorPlace, TheInnermostPlaceWins) {
  RuntimeError error("bad");
  error.SetOffsetIfUnknown(12);
  // Offsets and files are offered from the inside outwards, as callers would on the way up. The
  // first one set stays: 12, not 40.
  error.SetOffsetIfUnknown(40);
  error.SetFileIfUnknown("inner.ctil");
  error.SetFileIfUnknown("outer.ctil");
  EXPECT_EQ(error.offset(), std::optional<std::uint64_t>(12));
  EXPECT_EQ(PlaceText(error), "offset 12: ");
  EXPECT_EQ(LocatedText(error), "inner.ctil: offset 12: bad");
}

}  // namespace
}  // namespace plenthor::runtime
