// How often each unique map-tile group is used, and the picture that shows which groups cost the most.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/rgb_image.hpp"

namespace plenthor::core {

// Groups used this often or less are worth replacing by a group used elsewhere.
inline constexpr std::size_t kRarelyUsedGroup = 3;

struct GroupUse {
  std::size_t unique = 0;       // the group's place in the unique group table
  std::size_t uses = 0;         // groups of the map that name it
  std::size_t first_group = 0;  // the first of them in map order (group column = % 8, group row = / 8)
};

// One entry per unique group, in table order; a group that the index never names has 0 uses.
std::vector<GroupUse> CountGroupUses(std::span<const std::uint8_t> group_index, std::size_t unique_count);

// The groups used 1 to kRarelyUsedGroup times, fewest uses first, then in table order.
std::vector<GroupUse> RarelyUsedGroups(std::span<const GroupUse> uses);

enum class GroupTint { Strong, Light, None };

constexpr GroupTint TintForUses(std::size_t uses) {
  if (uses <= 1) return GroupTint::Strong;
  return uses <= kRarelyUsedGroup ? GroupTint::Light : GroupTint::None;
}

// The map's picture with each group tinted by how often its unique group is used (TintForUses)
// and the group grid drawn as black and white dashes along each group's top and left edges and
// the picture's right and bottom edges. `uses` is CountGroupUses of `group_index`.
RgbImage DrawGroupUse(const RgbImage& map, std::span<const std::uint8_t> group_index, std::span<const GroupUse> uses);

}  // namespace plenthor::core
