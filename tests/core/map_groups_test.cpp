// Cutting maps into 4 x 4 groups and de-duplicating them.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "core/group_dedup.hpp"
#include "core/group_dedup_pass.hpp"
#include "core/map_groups.hpp"

namespace plenthor::core {
namespace {

std::vector<std::uint16_t> CountingMap(std::size_t entries) {
  std::vector<std::uint16_t> map(entries);
  std::iota(map.begin(), map.end(), 0);
  return map;
}

std::vector<std::uint16_t> GroupEntries(const std::vector<std::uint16_t>& group_list, std::size_t group) {
  return {group_list.begin() + static_cast<std::ptrdiff_t>(group * kGroupEntries),
          group_list.begin() + static_cast<std::ptrdiff_t>((group + 1) * kGroupEntries)};
}

TEST(ExtractGroups, TakesFourLinesOfFourInGroupOrder) {
  const std::vector<std::uint16_t> groups = ExtractGroups(CountingMap(256));
  ASSERT_EQ(groups.size(), 16 * kGroupEntries);
  struct Case {
    std::size_t group;
    std::vector<std::uint16_t> entries;
  };
  for (const Case& c : {
           Case{0, {0, 1, 2, 3, 32, 33, 34, 35, 64, 65, 66, 67, 96, 97, 98, 99}},
           Case{1, {4, 5, 6, 7, 36, 37, 38, 39, 68, 69, 70, 71, 100, 101, 102, 103}},
           Case{7, {28, 29, 30, 31, 60, 61, 62, 63, 92, 93, 94, 95, 124, 125, 126, 127}},
           Case{8, {128, 129, 130, 131, 160, 161, 162, 163, 192, 193, 194, 195, 224, 225, 226, 227}},
       }) {
    EXPECT_EQ(GroupEntries(groups, c.group), c.entries) << "group " << c.group;
  }
}

TEST(ExtractGroups, CountsGroupsFromLength) {
  EXPECT_EQ(GroupCount(128 * 2 + 15), 16u);
  EXPECT_EQ(GroupCount(128 * 2 + 16), 17u);
  EXPECT_EQ(ExtractGroups(CountingMap(128 * 2 + 15)).size() / kGroupEntries, 16u) << "trailing entries ignored";
  EXPECT_TRUE(ExtractGroups(CountingMap(15)).empty());
}

TEST(ExtractGroups, NeverReadsPastTheMap) {
  EXPECT_THROW(ExtractGroups(CountingMap(32 * 6)), std::out_of_range);
  EXPECT_EQ(EntriesReached(12), 32u * 7 + 16);  // group 11 is in group row 1, column 3
}

TEST(DeduplicateGroups, AllEqualGroupsGiveOneUnique) {
  const GroupTables tables = DeduplicateGroups(std::vector<std::uint16_t>(8 * kGroupEntries, 0x12AB));
  EXPECT_EQ(tables.unique_count, 1u);
  EXPECT_EQ(tables.unique_groups, std::vector<std::uint16_t>(kGroupEntries, 0x12AB));
  EXPECT_EQ(tables.group_index, std::vector<std::uint8_t>(8, 0));
}

TEST(DeduplicateGroups, AllDifferentGroupsIndexInOrder) {
  const GroupTables tables = DeduplicateGroups(CountingMap(200 * kGroupEntries));
  EXPECT_EQ(tables.unique_count, 200u);
  ASSERT_EQ(tables.group_index.size(), 200u);
  for (std::size_t k = 0; k < 200; ++k) EXPECT_EQ(tables.group_index[k], k);
}

TEST(DeduplicateGroups, MatchesEarlierGroupsExactlyAndInOrder) {
  std::vector<std::uint16_t> a(kGroupEntries, 1);
  std::vector<std::uint16_t> b = a;
  b[15] = 2;  // one entry differs
  std::vector<std::uint16_t> c = CountingMap(kGroupEntries);
  std::vector<std::uint16_t> c_rearranged(c.rbegin(), c.rend());  // same entries, other places
  std::vector<std::uint16_t> list;
  for (std::vector<std::uint16_t>* group : {&a, &b, &c, &a, &c_rearranged, &b, &c}) {
     list.insert(list.end(), group->begin(), group->end());
  }

  const GroupTables tables = DeduplicateGroups(list);
  EXPECT_EQ(tables.unique_count, 4u);
  EXPECT_EQ(tables.group_index, (std::vector<std::uint8_t>{0, 1, 2, 0, 3, 1, 2}));
  EXPECT_EQ(GroupEntries(tables.unique_groups, 3), c_rearranged);
}

TEST(DeduplicateGroups, NoGroupsGiveEmptyTables) {
  const GroupTables tables = DeduplicateGroups({});
  EXPECT_EQ(tables.unique_count, 0u);
  EXPECT_TRUE(tables.unique_groups.empty());
  EXPECT_TRUE(tables.group_index.empty());
}

TEST(GroupDedupPass, CompareArraySetsLookupIndexWithoutMoving) {
  std::vector<std::uint16_t> list(2 * kGroupEntries, 5);
  detail::GroupDedupPass pass(list);
  pass.Load16();
  EXPECT_TRUE(pass.CompareArray());
  EXPECT_EQ(pass.lookup_index(), 0);
  list[kGroupEntries] = 6;
  EXPECT_FALSE(pass.CompareArray());
  EXPECT_EQ(pass.lookup_index(), 1) << "the index the group is appended under";
  pass.Load16();
  EXPECT_EQ(pass.tables().unique_count, 2u);
  EXPECT_EQ(pass.tables().unique_groups[kGroupEntries], 6);
}

TEST(MapFromGroups, PutsEachGroupBackWhereItWasCut) {
  std::vector<std::uint16_t> map = CountingMap(128 * 3);
  for (std::size_t i = 128; i < 256; ++i) map[i] = map[i % 128];  // group row 1 repeats group row 0
  for (std::size_t i = 256; i < 384; ++i) map[i] = static_cast<std::uint16_t>(i % 4 + 32 * (i / 32 % 4));
  const GroupTables tables = DeduplicateGroups(ExtractGroups(map));
  ASSERT_LT(tables.unique_count, 24u);
  EXPECT_EQ(MapFromGroups(tables.unique_groups, tables.group_index), map);
}

TEST(MapFromGroups, RefusesIndicesItCannotPlace) {
  const std::vector<std::uint16_t> two_groups = CountingMap(2 * kGroupEntries);
  EXPECT_THROW(MapFromGroups(two_groups, std::vector<std::uint8_t>{0, 1, 0, 1, 0, 1, 0, 2}), std::out_of_range);
  EXPECT_THROW(MapFromGroups(two_groups, std::vector<std::uint8_t>{0, 1, 0}), std::out_of_range);
  EXPECT_TRUE(MapFromGroups(two_groups, {}).empty());
}

}  // namespace
}  // namespace plenthor::core
