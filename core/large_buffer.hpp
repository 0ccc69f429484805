// Buffers of many megabytes: on Linux, their pages are asked to be 2 MiB ones before first use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace plenthor::core {

// Every 4 KiB page of fresh memory is faulted in on its first touch; on virtual machines each
// fault costs microseconds, more than encoding the page, so a 64 MiB buffer spends most of its
// time there. 2 MiB pages cut the number of faults 512-fold. Only the whole 2 MiB stretches
// inside the buffer are advised; elsewhere, and for small buffers, nothing happens.
inline void AdviseLargePages(const void* data, std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t last = (start + bytes) & ~(kLargePage - 1);
  // Advice only: a kernel without large pages refuses it and the buffer works as before.
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

// Reserves room for `count` elements, advised as above before anything touches it.
template <typename T>
void ReserveLarge(std::vector<T>& values, std::size_t count) {
  values.reserve(count);
  AdviseLargePages(values.data(), values.capacity() * sizeof(T));
}

// A value-initialised vector of `count` elements whose pages were advised before being zeroed.
template <typename T>
std::vector<T> LargeVector(std::size_t count) {
  std::vector<T> values;
  ReserveLarge(values, count);
  values.resize(count);
  return values;
}

}  // namespace plenthor::core
