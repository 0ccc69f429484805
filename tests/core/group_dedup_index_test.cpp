// De-duplication through the hash index against a scan of the unique table from its start, the
// way that gives first-seen order by construction, on many random group lists.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <unordered_map>
#include <vector>

#include "core/group_dedup.hpp"
#include "core/group_dedup_pass.hpp"
#include "core/map_groups.hpp"

namespace plenthor::core {
namespace {

GroupTables ScanFromTheStart(const std::vector<std::uint16_t>& group_list) {
  GroupTables tables;
  for (std::size_t group = 0; group + kGroupEntries <= group_list.size(); group += kGroupEntries) {
    const auto entries = group_list.begin() + static_cast<std::ptrdiff_t>(group);
    std::size_t unique = 0;
    while (unique < tables.unique_count &&
           !std::equal(entries, entries + kGroupEntries,
                       tables.unique_groups.begin() + static_cast<std::ptrdiff_t>(unique * kGroupEntries))) {
      ++unique;
    }
    if (unique == tables.unique_count) {
      tables.unique_groups.insert(tables.unique_groups.end(), entries, entries + kGroupEntries);
      ++tables.unique_count;
    }
    tables.group_index.push_back(static_cast<std::uint8_t>(unique));
  }
  return tables;
}

// `count` groups drawn from `distinct` patterns; a pattern differs from the one before it in a
// single entry, so the index must tell apart groups that are alike but for one entry.
std::vector<std::uint16_t> DrawnGroups(std::mt19937& random, std::size_t count, std::size_t distinct) {
  std::vector<std::vector<std::uint16_t>> patterns(1, std::vector<std::uint16_t>(kGroupEntries));
  for (auto& entry : patterns[0]) entry = static_cast<std::uint16_t>(random());
  while (patterns.size() < distinct) {
    patterns.push_back(patterns.back());
    patterns.back()[random() % kGroupEntries] ^= static_cast<std::uint16_t>(1 + random() % 0xFFFF);
  }
  std::vector<std::uint16_t> list;
  for (std::size_t group = 0; group < count; ++group) {
    const auto& pattern = patterns[random() % distinct];
    list.insert(list.end(), pattern.begin(), pattern.end());
  }
  return list;
}

TEST(GroupDedupIndex, MatchesAScanFromTheStart) {
  std::mt19937 random(61);
  struct Case {
    std::size_t groups;
    std::size_t distinct;
  };
  // Past 256 unique groups the index bytes wrap; they must wrap the same way.
  for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{100, 3}, Case{5000, 256}, Case{4000, 257}, Case{3000, 1000},
                        Case{20000, 40}, Case{600, 600}}) {
    for (int trial = 0; trial < 3; ++trial) {
      std::vector<std::uint16_t> list = DrawnGroups(random, c.groups, c.distinct);
      // A few trailing entries that make no whole group are ignored.
      list.resize(list.size() + static_cast<std::size_t>(trial) * 5, 7);
      const GroupTables expected = ScanFromTheStart(list);
      const GroupTables tables = DeduplicateGroups(list);
      ASSERT_EQ(tables.unique_count, expected.unique_count) << c.groups << " of " << c.distinct;
      ASSERT_EQ(tables.unique_groups, expected.unique_groups) << c.groups << " of " << c.distinct;
      ASSERT_EQ(tables.group_index, expected.group_index) << c.groups << " of " << c.distinct;
    }
  }
}

TEST(GroupDedupIndex, GroupsAlikeButForTheirLastEntriesStayApartWhenTheirHashesCollide) {
  // Vary only the last four entries until two groups share a hash (about 2^16 tries by the birthday bound).
  std::vector<std::uint16_t> first(kGroupEntries, 0x1234);
  std::vector<std::uint16_t> second;
  std::unordered_map<std::uint32_t, std::uint64_t> seen;
  for (std::uint64_t tail = 0; second.empty() && tail < (std::uint64_t{1} << 24); ++tail) {
    std::vector<std::uint16_t> group(kGroupEntries, 0x1234);
    std::memcpy(group.data() + 12, &tail, sizeof tail);
    const auto [at, added] = seen.emplace(detail::HashGroup(group.data()), tail);
    if (added) continue;
    std::memcpy(first.data() + 12, &at->second, sizeof at->second);
    second = group;
  }
  ASSERT_FALSE(second.empty()) << "no collision found";
  ASSERT_EQ(detail::HashGroup(first.data()), detail::HashGroup(second.data()));
  ASSERT_NE(first, second);
  ASSERT_TRUE(std::equal(first.begin(), first.begin() + 12, second.begin()));

  std::vector<std::uint16_t> list;
  for (const auto* group : {&first, &second, &second, &first}) list.insert(list.end(), group->begin(), group->end());
  const GroupTables tables = DeduplicateGroups(list);
  EXPECT_EQ(tables.unique_count, 2u);
  EXPECT_EQ(tables.group_index, (std::vector<std::uint8_t>{0, 1, 1, 0}));
  EXPECT_TRUE(std::equal(second.begin(), second.end(), tables.unique_groups.begin() + kGroupEntries));
}

TEST(GroupDedupIndex, LoadingAnEqualGroupTwiceKeepsTheFirst) {
  std::vector<std::uint16_t> list(3 * kGroupEntries, 9);
  detail::GroupDedupPass pass(list);
  pass.Load16();
  pass.Load16();  // an equal group appended without a compare first
  EXPECT_TRUE(pass.CompareArray());
  EXPECT_EQ(pass.lookup_index(), 0) << "the first of the equal unique groups";
  EXPECT_EQ(pass.tables().unique_count, 2u);
}

}  // namespace
}  // namespace plenthor::core
