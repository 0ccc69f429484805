// The one-byte group index addresses at most 256 unique groups; more would list wrong groups.
#pragma once

#include <cstddef>

namespace plenthor::common {

// Raises a RuntimeError naming the count and the limit when the index cannot address every group.
void RequireIndexableGroups(std::size_t unique_count);

}  // namespace plenthor::common
