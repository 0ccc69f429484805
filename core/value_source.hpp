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

// The source of the values `Values` hands out through `NextMany(std::span<Value>)`, which keeps the
// contract of NextBytes and NextWords: a ByteSource for bytes, a WordSource for words.
template <typename Values, typename Value = typename Values::Value>
class SourceOver;

template <typename Values>
class SourceOver<Values, std::uint8_t> : public ByteSource, private Values {
 public:
  using Values::Values;
  std::size_t NextBytes(std::span<std::uint8_t> bytes) override { return Values::NextMany(bytes); }
};

template <typename Values>
class SourceOver<Values, std::uint16_t> : public WordSource, private Values {
 public:
  using Values::Values;
  std::size_t NextWords(std::span<std::uint16_t> words) override { return Values::NextMany(words); }
};

// Yields the values of a span in order; asking for more than it holds is a programming error.
template <typename ValueType>
class MemoryValues {
 public:
  using Value = ValueType;
  explicit MemoryValues(std::span<const Value> values) : values_(values) {}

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

using MemoryByteSource = SourceOver<MemoryValues<std::uint8_t>>;
using MemoryWordSource = SourceOver<MemoryValues<std::uint16_t>>;

}  // namespace plenthor::core
