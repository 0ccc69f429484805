// Map-tile group de-duplication: unique groups in first-seen order and a one-byte index per group.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace plenthor::core {

// A one-byte index addresses this many unique groups.
inline constexpr std::size_t kMaxIndexedGroups = 256;

struct GroupTables {
  std::vector<std::uint16_t> unique_groups;  // 16 entries per unique group, first-seen order
  std::size_t unique_count = 0;
  // Byte k names group k's entry in unique_groups; meaningful while unique_count <= 256.
  std::vector<std::uint8_t> group_index;
};

// The unique groups of `group_list` (16 entries a group, a cut-short last one left out) and the
// index of every group; a group list of no groups gives empty tables.
GroupTables DeduplicateGroups(std::span<const std::uint16_t> group_list);

}  // namespace plenthor::core
