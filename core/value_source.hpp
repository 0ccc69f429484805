// Values handed to a listing, from memory or from a file read as it goes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace plenthor::core {

// Listings take values through NextBytes. A source that only gives one value at a time overrides
// NextByte alone; a faster one also overrides NextBytes.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint8_t NextByte() = 0;
  // Fills the front of `bytes` (never empty) with the next values and returns how many: at least
  // one, and only as many as the source gives without failing, so a failure raised here comes
  // before any value of the call is taken.
  virtual std::size_t NextBytes(std::span<std::uint8_t> bytes) {
    bytes[0] = NextByte();
    return 1;
  }
};

class WordSource {
 public:
  virtual ~WordSource() = default;
  virtual std::uint16_t NextWord() = 0;
  // As ByteSource::NextBytes, for words.
  virtual std::size_t NextWords(std::span<std::uint16_t> words) {
    words[0] = NextWord();
    return 1;
  }
};

// Yields the values of a span in order; asking for more than it holds is a programming error.
template <typename Value, typename Source>
class MemorySource : public Source {
 public:
  explicit MemorySource(std::span<const Value> values) : values_(values) {}

 protected:
  Value Next() {
    RequireMore();
    return values_[index_++];
  }
  std::size_t NextMany(std::span<Value> out) {
    RequireMore();
    const std::size_t count = std::min(out.size(), values_.size() - index_);
    std::copy_n(values_.begin() + static_cast<std::ptrdiff_t>(index_), count, out.begin());
    index_ += count;
    return count;
  }

 private:
  void RequireMore() const {
    if (index_ >= values_.size()) throw std::out_of_range("listing source exhausted");
  }

  std::span<const Value> values_;
  std::size_t index_ = 0;
};

class MemoryByteSource : public MemorySource<std::uint8_t, ByteSource> {
 public:
  using MemorySource::MemorySource;
  std::uint8_t NextByte() override { return Next(); }
  std::size_t NextBytes(std::span<std::uint8_t> bytes) override { return NextMany(bytes); }
};

class MemoryWordSource : public MemorySource<std::uint16_t, WordSource> {
 public:
  using MemorySource::MemorySource;
  std::uint16_t NextWord() override { return Next(); }
  std::size_t NextWords(std::span<std::uint16_t> words) override { return NextMany(words); }
};

}  // namespace plenthor::core
