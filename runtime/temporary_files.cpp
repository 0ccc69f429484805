// The registry of live temporary files: a fixed table, so the handlers that empty it need no lock
// and no memory of their own.
#include "runtime/temporary_files.hpp"

#include <array>
#include <atomic>
#include <utility>

namespace plenthor::runtime {
namespace {

using NativeChar = std::filesystem::path::value_type;

// A command writes at most a few outputs at once.
constexpr std::size_t kSlots = 32;
// Longer absolute names go unregistered: few systems take them, and none need the slot first.
constexpr std::size_t kNameChars = 4096;

enum SlotState : int {
  kFree,
  kFilling,  // taken; the name is being copied
  kLive,
  kClaimed,  // a handler is removing the file; the slot stays taken, the process is ending
};

struct Slot {
  std::atomic<int> state{kFree};
  NativeChar name[kNameChars]{};
};

static_assert(std::atomic<int>::is_always_lock_free, "the handlers read the table without a lock");

std::array<Slot, kSlots> slots;

int Register(const std::filesystem::path::string_type& name) {
  if (name.size() >= kNameChars) return -1;
  for (std::size_t i = 0; i < kSlots; ++i) {
    int expected = kFree;
    if (!slots[i].state.compare_exchange_strong(expected, kFilling)) continue;
    name.copy(slots[i].name, name.size());
    slots[i].name[name.size()] = NativeChar{};
    slots[i].state.store(kLive);
    return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

LiveTemporary::LiveTemporary(const std::string& name) {
  [[maybe_unused]] static const bool installed = (platform::RemoveTemporariesWhenInterrupted(), true);
  // Absolute, so a later change of the current folder does not send the handler elsewhere.
  std::error_code error;
  const std::filesystem::path absolute =
      std::filesystem::absolute(std::filesystem::path(std::u8string(name.begin(), name.end())), error);
  if (!error) slot_ = Register(absolute.native());
}

LiveTemporary::LiveTemporary(LiveTemporary&& other) noexcept : slot_(std::exchange(other.slot_, -1)) {}

LiveTemporary& LiveTemporary::operator=(LiveTemporary&& other) noexcept {
  if (this != &other) {
    Forget();
    slot_ = std::exchange(other.slot_, -1);
  }
  return *this;
}

void LiveTemporary::Forget() noexcept {
  if (slot_ < 0) return;
  // A slot a handler has claimed stays claimed: the process is ending.
  int expected = kLive;
  slots[static_cast<std::size_t>(slot_)].state.compare_exchange_strong(expected, kFree);
  slot_ = -1;
}

void RemoveLiveTemporaries() noexcept {
  for (Slot& slot : slots) {
    int expected = kLive;
    if (slot.state.compare_exchange_strong(expected, kClaimed)) platform::RemoveNow(slot.name);
  }
}

}  // namespace plenthor::runtime
