// Cutting a 32-entry-wide map into map-tile groups of 4 x 4 entries, in group order.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/console_format.hpp"

namespace plenthor::core {

// A map entry's two bytes are compressed as two planes, the low bytes, then the high bytes.
inline constexpr std::size_t kMapPlanes = kBytesPerEntry;

// Map index of the first entry of line `line` (0 to 3) of group `group`.
constexpr std::size_t GroupLineStart(std::size_t group, std::size_t line) {
  return kGroupRowEntries * (group / kGroupsPerGroupRow) + kMapWidth * line +
         kGroupSide * (group % kGroupsPerGroupRow);
}

// The number of groups a source of `entry_count` entries is cut into.
constexpr std::size_t GroupCount(std::size_t entry_count) { return entry_count / kGroupEntries; }

// One past the highest map index that the first `group_count` groups reach.
constexpr std::size_t EntriesReached(std::size_t group_count) {
  return group_count == 0 ? 0 : GroupLineStart(group_count - 1, kGroupSide - 1) + kGroupSide;
}

using GroupLine = std::span<std::uint16_t, kGroupSide>;
// Fills `line` with the 4 entries that start at map index `first_entry`.
using GroupLineReader = std::function<void(std::size_t first_entry, GroupLine line)>;

// The group list: `group_count` groups of 16 entries, each kept row by row.
std::vector<std::uint16_t> ExtractGroups(std::size_t group_count, const GroupLineReader& read_line);

// The group list of an in-memory map; a group reaching past the entries raises std::out_of_range.
std::vector<std::uint16_t> ExtractGroups(std::span<const std::uint16_t> entries);

// The way back: the map whose group k is unique group `group_index[k]`, 8 groups across each group
// row. An index past the unique groups, or an index count that is not whole group rows, raises
// std::out_of_range.
std::vector<std::uint16_t> MapFromGroups(std::span<const std::uint16_t> unique_groups,
                                         std::span<const std::uint8_t> group_index);

}  // namespace plenthor::core
