// De-duplication by a linear scan of the unique table; unique groups stay in first-seen order.
#include "core/group_dedup.hpp"

#include <algorithm>

#include "core/map_groups.hpp"

namespace plenthor::core {

GroupDedupPass::GroupDedupPass(std::span<const std::uint16_t> group_list) : group_list_(group_list) {
  tables_.group_index.reserve(group_list.size() / kGroupEntries);
}

void GroupDedupPass::Load16() {
  const auto group = group_list_.subspan(read_position_, kGroupEntries);
  tables_.unique_groups.insert(tables_.unique_groups.end(), group.begin(), group.end());
  ++tables_.unique_count;
  read_position_ += kGroupEntries;
}

bool GroupDedupPass::CompareArray() {
  const auto group = group_list_.subspan(read_position_, kGroupEntries);
  for (std::size_t unique = 0; unique < tables_.unique_count; ++unique) {
    const auto candidate = tables_.unique_groups.begin() + static_cast<std::ptrdiff_t>(unique * kGroupEntries);
    if (std::equal(group.begin(), group.end(), candidate)) {
      lookup_index_ = static_cast<std::uint8_t>(unique);
      return true;
    }
  }
  lookup_index_ = static_cast<std::uint8_t>(tables_.unique_count);
  return false;
}

void GroupDedupPass::Skip() { read_position_ += kGroupEntries; }

GroupTables DeduplicateGroups(std::span<const std::uint16_t> group_list) {
  const std::size_t group_count = group_list.size() / kGroupEntries;
  GroupDedupPass pass(group_list);
  if (group_count == 0) return pass.tables();

  pass.Load16();
  pass.tables().group_index.push_back(0);
  for (std::size_t group = 1; group < group_count; ++group) {
    if (pass.CompareArray()) {
      pass.Skip();
    } else {
      pass.Load16();
    }
    pass.tables().group_index.push_back(pass.lookup_index());
  }
  return std::move(pass.tables());
}

}  // namespace plenthor::core
