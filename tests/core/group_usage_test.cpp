// Counting how often each unique group is used, and the groups picture's tints and grid.
#include "core/group_usage.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace plenthor::core {
namespace {

// Two group rows: unique group 0 is used 4 times, 1 three times, 2 twice, 3 and 5 once, 4 five times.
const std::vector<std::uint8_t> kIndex = {0, 1, 0, 2, 3, 0, 1, 4, 4, 2, 5, 4, 0, 1, 4, 4};

TEST(GroupUsage, CountsUsesAndFirstUse) {
  const std::vector<GroupUse> uses = CountGroupUses(kIndex, 7);
  ASSERT_EQ(uses.size(), 7u);
  // Pairs of uses and first position, indexed by unique group: group 2 sits at positions 3 and 9
  // of kIndex, so its pair is {2, 3}.
  const std::vector<std::pair<std::size_t, std::size_t>> expected = {{4, 0}, {3, 1}, {2, 3}, {1, 4},
                                                                     {5, 7}, {1, 10}, {0, 0}};
  for (std::size_t unique = 0; unique < uses.size(); ++unique) {
    EXPECT_EQ(uses[unique].unique, unique);
    EXPECT_EQ(uses[unique].uses, expected[unique].first) << "unique group " << unique;
    // A group with no uses has no first position, so the second 0 in the pair of unique group 6 is
    // a filler that is not compared.
    if (uses[unique].uses > 0) {
      EXPECT_EQ(uses[unique].first_group, expected[unique].second) << "unique group " << unique;
    }
  }
}

TEST(GroupUsage, ListsRarelyUsedGroupsFewestUsesFirst) {
  std::vector<std::size_t> listed;
  for (const GroupUse& use : RarelyUsedGroups(CountGroupUses(kIndex, 7))) listed.push_back(use.unique);
  // Groups 3 and 5 tie at one use and come out in order of their number, ahead of 2 with two uses
  // and 1 with three.
  EXPECT_EQ(listed, (std::vector<std::size_t>{3, 5, 2, 1})) << "unused group 6 and groups used 4 and 5 times left out";
}

TEST(GroupUsage, TintsByUses) {
  struct Case {
    std::size_t uses;
    GroupTint tint;
  };
  for (const Case& c : {Case{1, GroupTint::Strong}, Case{2, GroupTint::Light}, Case{3, GroupTint::Light},
                        Case{4, GroupTint::None}, Case{255, GroupTint::None}}) {
    EXPECT_EQ(TintForUses(c.uses), c.tint) << c.uses << " uses";
  }
}

// A grey gives 0 (100 - 200 / 2), so a positive result means the pixel was shifted towards red.
// The channels promote to int, which lets the result go below 0.
int Redness(Rgb colour) { return colour.red - (colour.green + colour.blue) / 2; }

TEST(GroupUsage, PictureTintsRareGroupsAndDashesTheGrid) {
  RgbImage map(256, 64);
  const Rgb grey{100, 100, 100};
  for (std::size_t y = 0; y < map.height(); ++y) {
    for (std::size_t x = 0; x < map.width(); ++x) map.Set(x, y, grey);
  }
  const RgbImage picture = DrawGroupUse(map, kIndex, CountGroupUses(kIndex, 7));
  ASSERT_EQ(picture.width(), 256u);
  ASSERT_EQ(picture.height(), 64u);

  // Inside each group, away from the grid.
  const auto inside = [&picture](std::size_t group) { return picture.At(group % 8 * 32 + 13, group / 8 * 32 + 17); };
  // The argument of inside() is a position in kIndex, not a unique group: position 7 holds unique
  // group 4, position 3 holds 2, and position 10 holds 5. Eight groups of 32 pixels make a row, so
  // position 10 is sampled at (77, 49).
  EXPECT_EQ(inside(0), grey) << "used 4 times: no tint";
  EXPECT_EQ(inside(7), grey) << "used 5 times: no tint";
  const int light = Redness(inside(1));
  EXPECT_EQ(Redness(inside(3)), light) << "twice and three times tint alike";
  const int strong = Redness(inside(4));
  EXPECT_EQ(Redness(inside(10)), strong);
  EXPECT_GT(light, 0);
  EXPECT_GT(strong, light);
  for (std::size_t x = 1; x < 31; ++x) EXPECT_EQ(picture.At(32 * 4 + x, 20), inside(4)) << "whole group tinted, x " << x;

  // Dashes of 2 pixels along every group edge and the picture's right and bottom edges.
  const Rgb black{0, 0, 0};
  const Rgb white{255, 255, 255};
  // The dashes repeat every 4 pixels, black at remainders 0 and 1 and white at 2 and 3. Position
  // 33 has remainder 1 and 35 has remainder 3, which shows that the pattern runs on across the
  // group edge at 32.
  for (std::size_t along : {0, 1, 4, 5, 33}) {
    for (std::size_t line : {0, 32}) {
      EXPECT_EQ(picture.At(along, line), black) << "row " << line << ", x " << along;
      EXPECT_EQ(picture.At(along + 2, line), white) << "row " << line << ", x " << along + 2;
    }
    for (std::size_t line : {0, 64, 128, 255}) EXPECT_EQ(picture.At(line, along), black) << "column " << line;
  }
  // These positions start past the corner (0, 63), where the bottom row meets the dashes of column
  // 0.
  for (std::size_t along : {4, 5, 33}) {
    EXPECT_EQ(picture.At(along, 63), black) << "bottom edge, x " << along;
    EXPECT_EQ(picture.At(along + 2, 63), white) << "bottom edge, x " << along + 2;
  }
  EXPECT_EQ(picture.At(31, 31), grey) << "a group's own right and bottom pixels are left to the next group's edges";
}

}  // namespace
}  // namespace plenthor::core
