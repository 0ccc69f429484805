// Both the hex map and the binary map tool say the same thing about a map of the wrong shape.
#include "common/group_rows.hpp"

#include <string>

#include "core/map_groups.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::common {
namespace {

[[noreturn]] void ThrowNotWholeGroupRows(std::size_t entry_count) {
  throw runtime::RuntimeError("The map must be 32 entries wide and a multiple of 4 rows high: its " +
                              std::to_string(entry_count) + " entries are not a multiple of " +
                              std::to_string(core::kGroupRowEntries));
}

}  // namespace

void RequireWholeGroupRows(std::size_t entry_count) {
  if (entry_count < core::kGroupEntries || entry_count % core::kGroupRowEntries == 0) return;
  ThrowNotWholeGroupRows(entry_count);
}

void RequireNoGroupPastTheEnd(std::size_t entry_count) {
  if (entry_count % core::kGroupRowEntries < core::kGroupEntries) return;
  ThrowNotWholeGroupRows(entry_count);
}

std::size_t WholeGroupRowBytes(std::size_t byte_count) {
  constexpr std::size_t kGroupRowBytes = core::kGroupRowEntries * core::kBytesPerEntry;
  return byte_count / kGroupRowBytes * kGroupRowBytes;
}

}  // namespace plenthor::common
