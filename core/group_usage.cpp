// Counting uses is one pass over the index; the picture blends a tint into each group, then dashes the grid.
#include "core/group_usage.hpp"

#include <algorithm>

#include "core/map_groups.hpp"
#include "core/map_picture.hpp"

namespace plenthor::core {
namespace {

constexpr std::size_t kDashPixels = 2;
constexpr Rgb kTint = {255, 40, 40};
// Parts of 256 of the tint in a tinted pixel.
constexpr int kStrongTint = 120;
constexpr int kLightTint = 56;

Rgb Blend(Rgb pixel, Rgb tint, int weight) {
  const auto mix = [weight](int base, int over) {
    return static_cast<std::uint8_t>((base * (256 - weight) + over * weight) / 256);
  };
  return {mix(pixel.red, tint.red), mix(pixel.green, tint.green), mix(pixel.blue, tint.blue)};
}

Rgb Dash(std::size_t along) { return (along / kDashPixels) % 2 == 0 ? Rgb{0, 0, 0} : Rgb{255, 255, 255}; }

}  // namespace

std::vector<GroupUse> CountGroupUses(std::span<const std::uint8_t> group_index, std::size_t unique_count) {
  std::vector<GroupUse> uses(unique_count);
  for (std::size_t unique = 0; unique < unique_count; ++unique) uses[unique].unique = unique;
  for (std::size_t group = 0; group < group_index.size(); ++group) {
    GroupUse& use = uses.at(group_index[group]);
    if (use.uses++ == 0) use.first_group = group;
  }
  return uses;
}

std::vector<GroupUse> RarelyUsedGroups(std::span<const GroupUse> uses) {
  std::vector<GroupUse> rare;
  for (const GroupUse& use : uses) {
    if (use.uses >= 1 && use.uses <= kRarelyUsedGroup) rare.push_back(use);
  }
  std::stable_sort(rare.begin(), rare.end(), [](const GroupUse& a, const GroupUse& b) { return a.uses < b.uses; });
  return rare;
}

RgbImage DrawGroupUse(const RgbImage& map, std::span<const std::uint8_t> group_index, std::span<const GroupUse> uses) {
  RgbImage picture = map;
  for (std::size_t y = 0; y < picture.height(); ++y) {
    for (std::size_t x = 0; x < picture.width(); ++x) {
      const std::size_t group = (y / kGroupPixels) * kGroupsPerGroupRow + x / kGroupPixels;
      if (group >= group_index.size()) continue;
      const GroupTint tint = TintForUses(uses[group_index[group]].uses);
      if (tint == GroupTint::None) continue;
      picture.Set(x, y, Blend(picture.At(x, y), kTint, tint == GroupTint::Strong ? kStrongTint : kLightTint));
    }
  }
  for (std::size_t y = 0; y < picture.height(); ++y) {
    for (std::size_t x = 0; x < picture.width(); ++x) {
      if (y % kGroupPixels == 0 || y + 1 == picture.height()) picture.Set(x, y, Dash(x));
      if (x % kGroupPixels == 0 || x + 1 == picture.width()) picture.Set(x, y, Dash(y));
    }
  }
  return picture;
}

}  // namespace plenthor::core
