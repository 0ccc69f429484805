// Guard against an index byte that would wrap and point the game at the wrong groups.
#include "common/group_index_limit.hpp"

#include <string>

#include "core/group_dedup.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::common {

void RequireIndexableGroups(std::size_t unique_count) {
  if (unique_count <= core::kMaxIndexedGroups) return;
  throw runtime::RuntimeError("Too many unique MapTile groups: " + std::to_string(unique_count) +
                              " (the one-byte group index addresses at most " +
                              std::to_string(core::kMaxIndexedGroups) + ")");
}

}  // namespace plenthor::common
