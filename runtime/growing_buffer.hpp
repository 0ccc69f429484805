// One block of bytes that grows at its end, for input whose length is known only once it has all come.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

namespace plenthor::runtime {

class GrowingBuffer {
 public:
  GrowingBuffer() = default;
  GrowingBuffer(GrowingBuffer&&) noexcept = default;
  GrowingBuffer& operator=(GrowingBuffer&&) noexcept = default;

  // The room after the bytes held, at least `at_least` bytes, for the caller to fill and then
  // Append. The block doubles when it has too little, so filling it costs amortised constant time a
  // byte; it is reallocated, never zero-filled, so large blocks grow in place where the system can
  // and pages the caller never fills take no memory. Raises std::bad_alloc when memory runs out.
  std::span<std::uint8_t> FreeTail(std::size_t at_least);
  // The first `count` bytes of the free tail now hold data.
  void Append(std::size_t count) noexcept { size_ += count; }

  std::span<const std::uint8_t> bytes() const noexcept { return {data_.get(), size_}; }
  std::size_t size() const noexcept { return size_; }
  std::size_t capacity() const noexcept { return capacity_; }
  // Gives the memory back; the buffer is empty again.
  void Release() noexcept;

 private:
  struct Free {
    void operator()(std::uint8_t* block) const noexcept { std::free(block); }
  };
  std::unique_ptr<std::uint8_t, Free> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace plenthor::runtime
