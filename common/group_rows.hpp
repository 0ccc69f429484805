// A map is read in group rows of 4 map rows of 32 entries; what does not fill them is refused or left out.
#pragma once

#include <cstddef>

namespace plenthor::common {

// Raises a RuntimeError when a map of `entry_count` entries is not whole group rows; a map of fewer
// entries than one group has no groups and passes.
void RequireWholeGroupRows(std::size_t entry_count);

// Raises the same error only when the entries after the last whole group row reach into a group,
// whose lines past the end could not be read; fewer than one group's entries are left out instead.
void RequireNoGroupPastTheEnd(std::size_t entry_count);

// How many of a file's `byte_count` bytes of 2-byte entries whole group rows hold; the bytes after
// them belong to no group.
std::size_t WholeGroupRowBytes(std::size_t byte_count);

}  // namespace plenthor::common
