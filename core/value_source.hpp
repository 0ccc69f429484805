// Where a listing takes its values from, and the sources over memory; common/file_streams.hpp has
// the ones that read a file as it goes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace plenthor::core {

// Listings take values through NextBytes and NextWords, as many at a time as a source has at hand.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills the front of `bytes` (never empty) with the next values and returns how many: at least
  // one, and only as many as the source gives without failing, so a failure raised here comes
  // before any value of the call is taken.
  virtual std::size_t NextBytes(std::span<std::uint8_t> bytes) = 0;
};

class WordSource {
 public:
  virtual ~WordSource() = default;
  // As ByteSource::NextBytes, for words.
  virtual std::size_t NextWords(std::span<std::uint16_t> words) = 0;
};

// Yields the values of a span in order; asking for more than it holds is a programming error.
template <typename Value, typename Source>
class MemorySource : public Source {
 public:
  explicit MemorySource(std::span<const Value> values) : values_(values) {}

 protected:
  std::size_t NextMany(std::span<Value> out) {
    if (index_ >= values_.size()) throw std::out_of_range("listing source exhausted");
    const std::size_t count = std::min(out.size(), values_.size() - index_);
    std::copy_n(values_.begin() + static_cast<std::ptrdiff_t>(index_), count, out.begin());
    index_ += count;
    return count;
  }

 private:
  std::span<const Value> values_;
  std::size_t index_ = 0;
};

class MemoryByteSource : public MemorySource<std::uint8_t, ByteSource> {
 public:
  using MemorySource::MemorySource;
  std::size_t NextBytes(std::span<std::uint8_t> bytes) override { return NextMany(bytes); }
};

class MemoryWordSource : public MemorySource<std::uint16_t, WordSource> {
 public:
  using MemorySource::MemorySource;
  std::size_t NextWords(std::span<std::uint16_t> words) override { return NextMany(words); }
};

}  // namespace plenthor::core
