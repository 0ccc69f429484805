// The fast forms of the plane stream's byte loops against their scalar forms, at sizes around the
// 16-byte vector and the 64-element flag word, with odd tails and every byte value: the same bytes
// written, nothing written past the end. Buffers are exactly as long as the loops may read, so the
// sanitizer build catches a read past them.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/plane_vectors.hpp"

namespace plenthor::core {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes the forms write past the end would change.
constexpr std::uint8_t kUntouched = 0xA5;
constexpr std::size_t kGuard = 64;

// Element `element` of plane `plane`: over 256 elements every plane holds every byte value, the
// planes differ, and values above 0x7F show a signed pack where an unsigned one belongs.
std::uint8_t ElementOf(std::size_t plane, std::size_t element) {
  return static_cast<std::uint8_t>(element * 167 + plane * 59 + 13);
}

// Whole rows of `plane_count` bytes and `tail` bytes of one more row.
Bytes Rows(std::size_t plane_count, std::size_t whole_rows, std::size_t tail) {
  Bytes rows;
  for (std::size_t i = 0; i < whole_rows * plane_count + tail; ++i) {
    rows.push_back(ElementOf(i % plane_count, i / plane_count));
  }
  return rows;
}

constexpr std::size_t kPlaneCounts[] = {1, 2, 3, 4, 5};
// Around one and two vectors, and a few hundred rows, where each plane takes every byte value.
constexpr std::size_t kRowCounts[] = {0, 1, 2, 15, 16, 17, 31, 32, 33, 47, 48, 49, 64, 65, 300};

TEST(PlaneVectors, GatherMatchesScalarFormAndInterleavesBack) {
  for (std::size_t plane_count : kPlaneCounts) {
    for (std::size_t whole_rows : kRowCounts) {
      for (std::size_t tail = 0; tail < plane_count; ++tail) {
        SCOPED_TRACE(std::to_string(plane_count) + " planes, " + std::to_string(whole_rows) + " rows + " +
                     std::to_string(tail));
        const Bytes rows = Rows(plane_count, whole_rows, tail);
        const std::size_t stride = whole_rows + 1 + 3;  // odd, so stretches start off any alignment
        Bytes stretches(plane_count * stride, kUntouched);
        for (std::size_t plane = 0; plane < plane_count; ++plane) {
          const std::size_t count = whole_rows + (plane < tail ? 1 : 0);
          // The whole plane, and a window's worth less than all of it, as the compressor asks.
          for (std::size_t wanted : {count, count / 2}) {
            Bytes fast(wanted + kGuard, kUntouched);
            Bytes scalar(wanted + kGuard, kUntouched);
            GatherPlane(rows, plane_count, plane, wanted, fast.data());
            GatherPlaneScalar(rows, plane_count, plane, wanted, scalar.data());
            ASSERT_EQ(fast, scalar) << "plane " << plane << ", " << wanted << " elements";
            for (std::size_t element = 0; element < wanted; ++element) {
              ASSERT_EQ(scalar[element], ElementOf(plane, element)) << "plane " << plane << ", element " << element;
            }
            ASSERT_EQ(Bytes(scalar.begin() + static_cast<std::ptrdiff_t>(wanted), scalar.end()),
                      Bytes(kGuard, kUntouched));
          }
          GatherPlane(rows, plane_count, plane, count, stretches.data() + plane * stride);
        }
        // The whole rows interleaved again are the rows they were gathered from.
        Bytes fast(whole_rows * plane_count + kGuard, kUntouched);
        Bytes scalar(fast.size(), kUntouched);
        InterleavePlanes(stretches.data(), stride, plane_count, whole_rows, fast.data());
        InterleavePlanesScalar(stretches.data(), stride, plane_count, whole_rows, scalar.data());
        ASSERT_EQ(fast, scalar);
        Bytes expected(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(whole_rows * plane_count));
        expected.resize(scalar.size(), kUntouched);
        ASSERT_EQ(scalar, expected);
      }
    }
  }
}

// Flags of elements that repeat in the ways the block coder looks for.
enum class Repeats {
  Random,     // a few values at random: pairs, triples and single elements side by side
  Equal,      // all one value: every flag set
  Distinct,   // every byte value, no neighbour equal: no flag set
  Pairs,      // pairs of equal elements: pair flags, no triple
};

Bytes Elements(Repeats kind, std::size_t size) {
  std::mt19937 random(static_cast<std::uint32_t>(size));
  Bytes elements(size);
  for (std::size_t i = 0; i < size; ++i) {
    switch (kind) {
      case Repeats::Random: elements[i] = static_cast<std::uint8_t>(0xFE + random() % 3); break;
      case Repeats::Equal: elements[i] = 0x80; break;
      case Repeats::Distinct: elements[i] = ElementOf(0, i); break;
      case Repeats::Pairs: elements[i] = ElementOf(0, i / 2); break;
    }
  }
  return elements;
}

TEST(PlaneVectors, FlagRepeatsMatchesScalarForm) {
  const struct {
    Repeats kind;
    bool fixed;  // every word holds the two flag words below
    std::uint64_t pairs;
    std::uint64_t triples;
  } kinds[] = {
      {Repeats::Random, false, 0, 0},
      {Repeats::Equal, true, ~std::uint64_t{0}, ~std::uint64_t{0}},
      {Repeats::Distinct, true, 0, 0},
      {Repeats::Pairs, true, 0x5555555555555555, 0},
  };
  for (const auto& kind : kinds) {
    for (std::size_t words : {1, 2, 3, 5, 17}) {
      SCOPED_TRACE("kind " + std::to_string(static_cast<int>(kind.kind)) + ", " + std::to_string(words) + " words");
      const Bytes elements = Elements(kind.kind, 64 * words + 2);
      // One word more than asked for, which neither form may write.
      constexpr std::uint64_t kUntouchedWord = 7;
      std::vector<std::uint64_t> fast_pairs(words + 1, kUntouchedWord);
      std::vector<std::uint64_t> fast_triples(words + 1, kUntouchedWord);
      std::vector<std::uint64_t> pairs(words + 1, kUntouchedWord);
      std::vector<std::uint64_t> triples(words + 1, kUntouchedWord);
      FlagRepeats(elements.data(), words, fast_pairs.data(), fast_triples.data());
      FlagRepeatsScalar(elements.data(), words, pairs.data(), triples.data());
      ASSERT_EQ(fast_pairs, pairs);
      ASSERT_EQ(fast_triples, triples);
      EXPECT_EQ(pairs[words], kUntouchedWord);
      EXPECT_EQ(triples[words], kUntouchedWord);
      if (!kind.fixed) continue;
      for (std::size_t word = 0; word < words; ++word) {
        EXPECT_EQ(pairs[word], kind.pairs) << "word " << word;
        EXPECT_EQ(triples[word], kind.triples) << "word " << word;
      }
    }
  }
}

TEST(PlaneVectors, FlagRepeatsScalarFormByElement) {
  // 5 5 5 7 7 9 and then distinct elements: pairs at 0, 1 and 3, a triple at 0 only.
  Bytes elements = {5, 5, 5, 7, 7, 9};
  for (std::size_t i = elements.size(); i < 66; ++i) elements.push_back(static_cast<std::uint8_t>(0x10 + i));
  std::uint64_t pairs = 0;
  std::uint64_t triples = 0;
  FlagRepeatsScalar(elements.data(), 1, &pairs, &triples);
  EXPECT_EQ(pairs, 0b1011u);
  EXPECT_EQ(triples, 0b1u);
}

}  // namespace
}  // namespace plenthor::core
