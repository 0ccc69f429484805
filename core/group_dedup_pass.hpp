// The steps of one de-duplication pass, for core/group_dedup.cpp and the tests that check its steps
// one at a time; everything else runs a whole pass through DeduplicateGroups.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/group_dedup.hpp"

namespace plenthor::core::detail {

// The hash under which the index files the group of 16 entries at `group`.
std::uint32_t HashGroup(const std::uint16_t* group);

// The state of one pass over a group list, with its two steps. The unique groups are found through
// a hash index, so each step takes the same time however many unique groups there are.
class GroupDedupPass {
 public:
  explicit GroupDedupPass(std::span<const std::uint16_t> group_list);

  // Appends the group at the read position to the unique table and moves both positions on.
  void Load16();
  // True when the group at the read position equals a unique group; sets the lookup index to
  // that group, or to the unique count when none matches. Moves no position.
  bool CompareArray();
  // Moves the read position past a group found in the table.
  void Skip();

  std::uint8_t lookup_index() const { return lookup_index_; }
  GroupTables& tables() { return tables_; }

 private:
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t unique_plus_one = 0;  // 0 marks a free slot
  };

  // The unique group equal to the group at `group`, or unique_count.
  std::size_t Find(const std::uint16_t* group, std::uint32_t hash) const;
  // Makes unique group `unique` findable, unless an equal one already is.
  void AddToIndex(std::size_t unique);
  void GrowIndex();

  std::span<const std::uint16_t> group_list_;
  std::size_t read_position_ = 0;
  std::uint8_t lookup_index_ = 0;
  GroupTables tables_;
  std::vector<Slot> index_;  // open addressing, a power of two long, at most half full
};

}  // namespace plenthor::core::detail
