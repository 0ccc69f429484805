// De-duplication through a hash index of the unique table; unique groups stay in first-seen order,
// and since they are all different, the index finds the same group a scan from the start would.
#include "core/group_dedup.hpp"

#include <cstring>

#include "core/group_dedup_pass.hpp"
#include "core/map_groups.hpp"

namespace plenthor::core {
namespace {

constexpr std::size_t kFirstIndexSlots = 64;

bool SameGroup(const std::uint16_t* a, const std::uint16_t* b) {
  return std::memcmp(a, b, kGroupEntries * sizeof *a) == 0;
}

}  // namespace

namespace detail {

// The 16 entries as four 64-bit words, mixed one after another.
std::uint32_t HashGroup(const std::uint16_t* group) {
  std::uint64_t words[kGroupEntries / 4];
  std::memcpy(words, group, sizeof words);
  const auto mix = [](std::uint64_t hash, std::uint64_t word) {
    hash = (hash ^ word) * 0xBF58476D1CE4E5B9ULL;
    return hash ^ (hash >> 31);
  };
  const std::uint64_t hash = mix(mix(mix(mix(0x9E3779B97F4A7C15ULL, words[0]), words[1]), words[2]), words[3]);
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

GroupDedupPass::GroupDedupPass(std::span<const std::uint16_t> group_list)
    : group_list_(group_list), index_(kFirstIndexSlots) {
  tables_.group_index.reserve(group_list.size() / kGroupEntries);
}

std::size_t GroupDedupPass::Find(const std::uint16_t* group, std::uint32_t hash) const {
  const std::size_t mask = index_.size() - 1;
  for (std::size_t slot = hash & mask; index_[slot].unique_plus_one != 0; slot = (slot + 1) & mask) {
    const std::size_t unique = index_[slot].unique_plus_one - 1;
    if (index_[slot].hash == hash && SameGroup(group, tables_.unique_groups.data() + unique * kGroupEntries)) {
      return unique;
    }
  }
  return tables_.unique_count;
}

void GroupDedupPass::AddToIndex(std::size_t unique) {
  if (2 * (unique + 1) > index_.size()) GrowIndex();
  const std::uint16_t* group = tables_.unique_groups.data() + unique * kGroupEntries;
  const std::uint32_t hash = HashGroup(group);
  const std::size_t mask = index_.size() - 1;
  std::size_t slot = hash & mask;
  for (; index_[slot].unique_plus_one != 0; slot = (slot + 1) & mask) {
    const std::size_t other = index_[slot].unique_plus_one - 1;
    if (index_[slot].hash == hash && SameGroup(group, tables_.unique_groups.data() + other * kGroupEntries)) return;
  }
  index_[slot] = {hash, static_cast<std::uint32_t>(unique + 1)};
}

void GroupDedupPass::GrowIndex() {
  std::vector<Slot> old(2 * index_.size());
  old.swap(index_);
  const std::size_t mask = index_.size() - 1;
  for (const Slot& entry : old) {
    if (entry.unique_plus_one == 0) continue;
    std::size_t slot = entry.hash & mask;
    while (index_[slot].unique_plus_one != 0) slot = (slot + 1) & mask;
    index_[slot] = entry;
  }
}

void GroupDedupPass::Load16() {
  const auto group = group_list_.subspan(read_position_, kGroupEntries);
  tables_.unique_groups.insert(tables_.unique_groups.end(), group.begin(), group.end());
  AddToIndex(tables_.unique_count);
  ++tables_.unique_count;
  read_position_ += kGroupEntries;
}

bool GroupDedupPass::CompareArray() {
  const std::uint16_t* group = group_list_.subspan(read_position_, kGroupEntries).data();
  const std::size_t unique = Find(group, HashGroup(group));
  lookup_index_ = static_cast<std::uint8_t>(unique);
  return unique < tables_.unique_count;
}

void GroupDedupPass::Skip() { read_position_ += kGroupEntries; }

}  // namespace detail

GroupTables DeduplicateGroups(std::span<const std::uint16_t> group_list) {
  const std::size_t group_count = group_list.size() / kGroupEntries;
  detail::GroupDedupPass pass(group_list);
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
