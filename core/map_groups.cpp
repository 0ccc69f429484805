// Group extraction: 4 lines of 4 entries per group, 8 groups across each group row.
#include "core/map_groups.hpp"

#include <algorithm>
#include <stdexcept>

namespace plenthor::core {

std::vector<std::uint16_t> ExtractGroups(std::size_t group_count, const GroupLineReader& read_line) {
  std::vector<std::uint16_t> groups(group_count * kGroupEntries);
  for (std::size_t group = 0; group < group_count; ++group) {
    for (std::size_t line = 0; line < kGroupSide; ++line) {
      const std::size_t offset = group * kGroupEntries + line * kGroupSide;
      read_line(GroupLineStart(group, line), GroupLine(groups.data() + offset, kGroupSide));
    }
  }
  return groups;
}

std::vector<std::uint16_t> ExtractGroups(std::span<const std::uint16_t> entries) {
  const std::size_t group_count = GroupCount(entries.size());
  if (EntriesReached(group_count) > entries.size()) {
    throw std::out_of_range("map groups reach past the last map entry");
  }
  return ExtractGroups(group_count, [entries](std::size_t first_entry, GroupLine line) {
    std::copy_n(entries.begin() + static_cast<std::ptrdiff_t>(first_entry), kGroupSide, line.begin());
  });
}

std::vector<std::uint16_t> MapFromGroups(std::span<const std::uint16_t> unique_groups,
                                         std::span<const std::uint8_t> group_index) {
  const std::size_t unique_count = unique_groups.size() / kGroupEntries;
  if (group_index.size() % kGroupsPerGroupRow != 0) throw std::out_of_range("group index is not whole group rows");
  std::vector<std::uint16_t> entries(group_index.size() * kGroupEntries);
  for (std::size_t group = 0; group < group_index.size(); ++group) {
    if (group_index[group] >= unique_count) throw std::out_of_range("group index names no unique group");
    const std::uint16_t* unique = unique_groups.data() + group_index[group] * kGroupEntries;
    for (std::size_t line = 0; line < kGroupSide; ++line) {
      std::copy_n(unique + line * kGroupSide, kGroupSide, entries.begin() + static_cast<std::ptrdiff_t>(GroupLineStart(group, line)));
    }
  }
  return entries;
}

}  // namespace plenthor::core
