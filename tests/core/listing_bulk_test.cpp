// The listing writers, which take values in bulk and format whole lines, against plain writers
// that take and write one value at a time: the same text for many random inputs, labels and
// sources, and the same text up to the failing value when a source fails part-way.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/listing_writer.hpp"
#include "core/value_source.hpp"

namespace plenthor::core {
namespace {

std::string Hex(unsigned value, int digits) {
  std::string text = "$";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) text += "0123456789ABCDEF"[(value >> shift) & 0xF];
  return text;
}

// One value at a time through the sources' bulk interface, as the plain writers below take them.
std::uint8_t OneByte(ByteSource& source) {
  std::uint8_t byte = 0;
  source.NextBytes(std::span(&byte, 1));
  return byte;
}
std::uint16_t OneWord(WordSource& source) {
  std::uint16_t word = 0;
  source.NextWords(std::span(&word, 1));
  return word;
}

// The three layouts written value by value, each value as soon as it is taken.
void PlainDataListing(TextSink& out, std::string_view label, DataListingKind kind, ByteSource& source,
                      std::uint64_t count) {
  const bool tile = kind == DataListingKind::Tile;
  out.Write("\r\n");
  out.Write(label);
  out.Write(tile ? "_XTileData:\r\n" : "_XMapData:\r\n");
  for (std::uint64_t i = 0; i < count; ++i) {
    if (i % 32 == 0) out.Write("\r\n  .db ");
    const bool comma = i % 32 != 31 && i + 1 < count;
    out.Write(Hex(OneByte(source), 2) + (comma ? "," : ""));
  }
  out.Write("\r\n");
  out.Write(label);
  out.Write(tile ? "_XTileData_end:" : "_XMapData_end:");
}

void PlainSectionListing(TextSink& out, std::string_view label, ByteSource& source, std::uint64_t line_count) {
  for (std::uint64_t n = 0; n < line_count; ++n) {
    const std::string section = std::to_string(n / 6);
    if (n % 6 == 0) out.Write("\r\n" + std::string(label) + "_Map_" + section + ":\r\n\r\n");
    out.Write("  .db ");
    for (int i = 0; i < 8; ++i) out.Write(Hex(OneByte(source), 2) + (i < 7 ? "," : ""));
    out.Write("\r\n");
    if (n % 6 == 5) out.Write(std::string(label) + "Map_" + section + "_End:\r\n\r\n");
  }
}

void PlainWordListing(TextSink& out, WordSource& source, std::uint64_t line_count) {
  for (std::uint64_t n = 0; n < line_count; ++n) {
    out.Write("  .dw ");
    for (int i = 0; i < 32; ++i) out.Write(Hex(OneWord(source), 4) + (i < 31 ? "," : ""));
    out.Write("\r\n");
  }
}

struct SourceFailed : std::runtime_error {
  SourceFailed() : std::runtime_error("the source failed") {}
};

// Gives `values`, and fails when asked for more than `limit` of them. In bulk it hands them over
// in pieces of random length, or one at a time when `bulk` is off.
template <typename ValueType>
class ScriptedValues {
 public:
  using Value = ValueType;
  ScriptedValues(const std::vector<Value>& values, std::size_t limit, bool bulk, std::uint32_t seed)
      : values_(values), limit_(std::min(limit, values.size())), bulk_(bulk), random_(seed) {}

  std::size_t NextMany(std::span<Value> out) {
    if (!bulk_) {
      out[0] = One();
      return 1;
    }
    if (next_ >= limit_) throw SourceFailed();
    const std::size_t piece = 1 + random_() % (random_() % 2 ? 40 : 20000);
    const std::size_t count = std::min({out.size(), piece, limit_ - next_});
    std::copy_n(values_.begin() + static_cast<std::ptrdiff_t>(next_), count, out.begin());
    next_ += count;
    return count;
  }

 private:
  Value One() {
    if (next_ >= limit_) throw SourceFailed();
    return values_[next_++];
  }

  const std::vector<Value>& values_;
  std::size_t limit_;
  bool bulk_;
  std::mt19937 random_;
  std::size_t next_ = 0;
};

using ScriptedBytes = SourceOver<ScriptedValues<std::uint8_t>>;
using ScriptedWords = SourceOver<ScriptedValues<std::uint16_t>>;

// The text a writer leaves in its sink, and whether the source failed.
struct Outcome {
  std::string text;
  bool failed = false;
  bool operator==(const Outcome&) const = default;
};

template <typename Write>
Outcome Capture(Write write) {
  StringSink sink;
  Outcome outcome;
  try {
    write(sink);
  } catch (const SourceFailed&) {
    outcome.failed = true;
  }
  outcome.text = sink.text();
  return outcome;
}

std::string RandomLabel(std::mt19937& random) {
  const std::size_t length = random() % 4 == 0 ? 250 + random() % 100 : random() % 12;
  std::string label;
  for (std::size_t i = 0; i < length; ++i) label += static_cast<char>(' ' + random() % 95);
  return label;
}

// Counts next to `near` (line, section and request sizes), or below `most`.
std::uint64_t RandomCount(std::mt19937& random, std::initializer_list<std::uint64_t> near, std::uint64_t most) {
  if (random() % 2 == 0) return random() % most;
  const std::uint64_t base = near.begin()[random() % near.size()];
  return base + random() % 3 - (base > 0 ? 1 : 0);
}

struct Case {
  std::uint64_t count;
  std::size_t limit;  // values the source gives before failing
  bool bulk;
  std::uint32_t seed;
};

Case RandomCase(std::mt19937& random, std::uint64_t count, std::size_t needed) {
  // Half the sources give out early, at any point, a line's edges included.
  const std::size_t limit = random() % 2 == 0 || needed == 0 ? needed : random() % (needed + 1);
  return {count, limit, random() % 4 != 0, static_cast<std::uint32_t>(random())};
}

template <typename Value>
std::vector<Value> RandomValues(std::mt19937& random, std::size_t count) {
  std::vector<Value> values(count);
  for (Value& value : values) value = static_cast<Value>(random());
  return values;
}

TEST(ListingBulk, DataListingMatchesThePlainWriter) {
  std::mt19937 random(41);
  for (int trial = 0; trial < 300; ++trial) {
    const std::uint64_t count = RandomCount(random, {0, 32, 8192, 16384}, 40000);
    const auto values = RandomValues<std::uint8_t>(random, count);
    const Case c = RandomCase(random, count, count);
    const std::string label = RandomLabel(random);
    const DataListingKind kind = trial % 2 ? DataListingKind::Tile : DataListingKind::Map;
    const Outcome plain = Capture([&](TextSink& sink) {
      ScriptedBytes source(values, c.limit, false, c.seed);
      PlainDataListing(sink, label, kind, source, count);
    });
    const Outcome bulk = Capture([&](TextSink& sink) {
      ScriptedBytes source(values, c.limit, c.bulk, c.seed);
      WriteDataListing(sink, label, kind, source, count);
    });
    ASSERT_EQ(bulk, plain) << "trial " << trial << ": " << count << " values, failing after " << c.limit;
  }
}

TEST(ListingBulk, SectionListingMatchesThePlainWriter) {
  std::mt19937 random(43);
  for (int trial = 0; trial < 300; ++trial) {
    const std::uint64_t lines = RandomCount(random, {0, 6, 1024, 2048}, 5000);
    const auto values = RandomValues<std::uint8_t>(random, lines * 8 + random() % 8);
    const Case c = RandomCase(random, lines, lines * 8);
    const std::string label = RandomLabel(random);
    const Outcome plain = Capture([&](TextSink& sink) {
      ScriptedBytes source(values, c.limit, false, c.seed);
      PlainSectionListing(sink, label, source, lines);
    });
    const Outcome bulk = Capture([&](TextSink& sink) {
      ScriptedBytes source(values, c.limit, c.bulk, c.seed);
      WriteSectionListing(sink, label, source, lines * kSectionValuesPerLine);
    });
    ASSERT_EQ(bulk, plain) << "trial " << trial << ": " << lines << " lines, failing after " << c.limit;
  }
}

TEST(ListingBulk, WordListingMatchesThePlainWriter) {
  std::mt19937 random(47);
  for (int trial = 0; trial < 200; ++trial) {
    const std::uint64_t lines = RandomCount(random, {0, 1, 256, 512}, 1200);
    const auto values = RandomValues<std::uint16_t>(random, lines * 32);
    const Case c = RandomCase(random, lines, lines * 32);
    const Outcome plain = Capture([&](TextSink& sink) {
      ScriptedWords source(values, c.limit, false, c.seed);
      PlainWordListing(sink, source, lines);
    });
    const Outcome bulk = Capture([&](TextSink& sink) {
      ScriptedWords source(values, c.limit, c.bulk, c.seed);
      WriteWordListing(sink, source, lines * kWordValuesPerLine);
    });
    ASSERT_EQ(bulk, plain) << "trial " << trial << ": " << lines << " lines, failing after " << c.limit;
  }
}

// A source failing at each place of a short listing: a line's start, its middle, its end.
TEST(ListingBulk, FailureAtEveryValueLeavesTheTextBeforeIt) {
  std::mt19937 random(3);
  const auto values = RandomValues<std::uint8_t>(random, 100);
  for (std::size_t limit = 0; limit <= 100; ++limit) {
    for (bool bulk : {false, true}) {
      const Outcome plain = Capture([&](TextSink& sink) {
        ScriptedBytes source(values, limit, false, 1);
        PlainSectionListing(sink, "s", source, 12);
      });
      const Outcome written = Capture([&](TextSink& sink) {
        ScriptedBytes source(values, limit, bulk, 1);
        WriteSectionListing(sink, "s", source, 12 * kSectionValuesPerLine);
      });
      ASSERT_EQ(written, plain) << "failing after " << limit;
      ASSERT_EQ(written.failed, limit < 96) << limit;
    }
  }
}

}  // namespace
}  // namespace plenthor::core
