// Values handed to a listing one at a time, from memory or from a file read as it goes.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>

namespace plenthor::core {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint8_t NextByte() = 0;
};

class WordSource {
 public:
  virtual ~WordSource() = default;
  virtual std::uint16_t NextWord() = 0;
};

// Yields the values of a span in order; asking for more than it holds is a programming error.
template <typename Value, typename Source>
class MemorySource : public Source {
 public:
  explicit MemorySource(std::span<const Value> values) : values_(values) {}

 protected:
  Value Next() {
    if (index_ >= values_.size()) throw std::out_of_range("listing source exhausted");
    return values_[index_++];
  }

 private:
  std::span<const Value> values_;
  std::size_t index_ = 0;
};

class MemoryByteSource : public MemorySource<std::uint8_t, ByteSource> {
 public:
  using MemorySource::MemorySource;
  std::uint8_t NextByte() override { return Next(); }
};

class MemoryWordSource : public MemorySource<std::uint16_t, WordSource> {
 public:
  using MemorySource::MemorySource;
  std::uint16_t NextWord() override { return Next(); }
};

}  // namespace plenthor::core
