// A block grown by doubling with realloc: the C library moves large blocks by remapping their
// pages, not by copying them, so the bytes held are never in memory twice.
#include "runtime/growing_buffer.hpp"

#include <algorithm>
#include <limits>
#include <new>

namespace plenthor::runtime {
namespace {
constexpr std::size_t kFirstCapacity = std::size_t{1} << 16;
}

std::span<std::uint8_t> GrowingBuffer::FreeTail(std::size_t at_least) {
  if (capacity_ - size_ < at_least) {
    constexpr std::size_t kLargest = std::numeric_limits<std::size_t>::max();
    if (at_least > kLargest - size_) throw std::bad_alloc();
    const std::size_t needed = size_ + at_least;
    const std::size_t doubled = capacity_ > kLargest / 2 ? kLargest : 2 * capacity_;
    const std::size_t capacity = std::max({needed, doubled, kFirstCapacity});
    void* grown = std::realloc(data_.get(), capacity);
    if (grown == nullptr) throw std::bad_alloc();
    static_cast<void>(data_.release());  // realloc has taken the old block
    data_.reset(static_cast<std::uint8_t*>(grown));
    capacity_ = capacity;
  }
  return {data_.get() + size_, capacity_ - size_};
}

void GrowingBuffer::Release() noexcept {
  data_.reset();
  size_ = 0;
  capacity_ = 0;
}

}  // namespace plenthor::runtime
