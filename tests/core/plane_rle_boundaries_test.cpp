// The plane compressor against a plain element-by-element coder of the same block rules, and the
// round trip through the decoder, at every short length and around the block, flag-word and
// window limits, for 1 to 4 planes and inputs built to put runs, pairs, triples and literals there.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/plane_rle.hpp"
#include "core/plane_rle_decoder.hpp"

namespace plenthor::core {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The block rules one element at a time, as plainly as they can be written.
Bytes PlainCompress(const Bytes& input, std::size_t plane_count) {
  Bytes out;
  for (std::size_t plane = 0; plane < plane_count; ++plane) {
    Bytes p;
    for (std::size_t i = plane; i < input.size(); i += plane_count) p.push_back(input[i]);
    std::size_t i = 0;
    while (i < p.size()) {
      if (i + 1 < p.size() && p[i] == p[i + 1]) {
        std::size_t length = 2;
        while (i + length < p.size() && length < 127 && p[i + length] == p[i]) ++length;
        out.push_back(static_cast<std::uint8_t>(length));
        out.push_back(p[i]);
        i += length;
        continue;
      }
      std::size_t length = 1;
      for (;;) {
        const std::size_t current = i + length;
        const std::size_t left = p.size() - current;
        if (left == 0) break;
        if (left <= 2) {
          length += std::min<std::size_t>(left, 127 - length);
          break;
        }
        if (p[current] == p[current + 1] && p[current] == p[current + 2]) break;
        if (length == 127) break;
        ++length;
      }
      out.push_back(static_cast<std::uint8_t>(0x80 + length));
      out.insert(out.end(), p.begin() + static_cast<std::ptrdiff_t>(i), p.begin() + static_cast<std::ptrdiff_t>(i + length));
      i += length;
    }
    out.push_back(0);
  }
  return out;
}

// Ways of filling one plane, each aimed at a kind of block boundary.
enum class Shape {
  Constant,         // runs of 127 and whatever is left
  Distinct,         // literals of 127 and whatever is left
  StretchLengths,   // stretches of lengths next to 1, 2, 3 and 127, 128, 254, 255, 256
  TwoValues,        // random pairs and triples everywhere
  LiteralThenRun,   // literals of 124 to 130 elements, each ended by a run of 3
};
constexpr Shape kShapes[] = {Shape::Constant, Shape::Distinct, Shape::StretchLengths, Shape::TwoValues,
                             Shape::LiteralThenRun};

Bytes PlaneElements(Shape shape, std::size_t count, std::mt19937& random) {
  Bytes p;
  std::uint8_t next = static_cast<std::uint8_t>(random());
  const auto push = [&](std::uint8_t value, std::size_t times) {
    for (std::size_t i = 0; i < times && p.size() < count; ++i) p.push_back(value);
  };
  while (p.size() < count) {
    switch (shape) {
      case Shape::Constant: push(0x5A, count); break;
      case Shape::Distinct: push(next++, 1); break;
      case Shape::StretchLengths: {
        constexpr std::size_t kLengths[] = {1, 2, 3, 4, 126, 127, 128, 129, 253, 254, 255, 256, 257};
        push(next++, kLengths[random() % std::size(kLengths)]);
        break;
      }
      case Shape::TwoValues: push(static_cast<std::uint8_t>(random() % 2), 1); break;
      case Shape::LiteralThenRun: {
        const std::size_t literal = 124 + random() % 7;
        for (std::size_t i = 0; i < literal; ++i) push(next++, 1);
        push(next, 3);
        ++next;
        break;
      }
    }
  }
  return p;
}

// An input of `length` bytes whose planes each have the shape.
Bytes ShapedInput(Shape shape, std::size_t length, std::size_t plane_count, std::mt19937& random) {
  Bytes input(length);
  for (std::size_t plane = 0; plane < plane_count && plane < length; ++plane) {
    const std::size_t elements = (length - plane + plane_count - 1) / plane_count;
    const Bytes p = PlaneElements(shape, elements, random);
    for (std::size_t i = 0; i < elements; ++i) input[plane + i * plane_count] = p[i];
  }
  return input;
}

std::vector<std::size_t> BoundaryLengths() {
  std::vector<std::size_t> lengths;
  for (std::size_t length = 0; length <= 300; ++length) lengths.push_back(length);
  for (std::size_t length = 250; length <= 262; ++length) lengths.push_back(length);
  for (std::size_t length = 505; length <= 515; ++length) lengths.push_back(length);
  return lengths;
}

void ExpectSameAsPlainAndRoundTrip(const Bytes& input, std::size_t planes, const std::string& what) {
  const Bytes stream = CompressPlanes(input, planes);
  ASSERT_EQ(stream, PlainCompress(input, planes)) << what;
  ASSERT_EQ(DecodePlanes(stream, planes), input) << what;
}

TEST(CompressPlanesBoundaries, EveryShortLengthAndBlockLimitMatchesThePlainCoder) {
  std::mt19937 random(5);
  for (std::size_t planes = 1; planes <= 4; ++planes) {
    for (Shape shape : kShapes) {
      for (std::size_t length : BoundaryLengths()) {
        ExpectSameAsPlainAndRoundTrip(ShapedInput(shape, length, planes, random), planes,
                                      "planes " + std::to_string(planes) + " shape " +
                                          std::to_string(static_cast<int>(shape)) + " length " + std::to_string(length));
      }
    }
  }
}

// Per plane, lengths that put the end of a block on the edges of the compressor's 16 KiB windows
// and of its 130-element look-ahead, and the plane's end just after them.
TEST(CompressPlanesBoundaries, PlanesAcrossWindowEdgesMatchThePlainCoder) {
  std::mt19937 random(11);
  for (std::size_t planes : {1u, 2u, 4u}) {
    for (Shape shape : kShapes) {
      for (std::size_t per_plane : {16384u - 131, 16384u - 130, 16384u - 1, 16384u, 16385u, 16384u + 127, 32768u + 3}) {
        for (std::size_t extra = 0; extra < planes; ++extra) {
          ExpectSameAsPlainAndRoundTrip(ShapedInput(shape, per_plane * planes + extra, planes, random), planes,
                                        "planes " + std::to_string(planes) + " per plane " + std::to_string(per_plane));
        }
      }
    }
  }
}

TEST(CompressPlanesBoundaries, RandomMixturesMatchThePlainCoder) {
  std::mt19937 random(29);
  for (int trial = 0; trial < 400; ++trial) {
    const std::size_t planes = 1 + random() % 4;
    const std::size_t length = random() % 5000;
    Bytes input;
    while (input.size() < length) {
      const Bytes part = ShapedInput(kShapes[random() % std::size(kShapes)], 1 + random() % 400, 1, random);
      input.insert(input.end(), part.begin(), part.end());
    }
    input.resize(length);
    ExpectSameAsPlainAndRoundTrip(input, planes, "trial " + std::to_string(trial));
  }
}

TEST(CompressPlanesBoundaries, StreamedPiecesMakeTheWholeStream) {
  std::mt19937 random(3);
  for (std::size_t length : {0u, 1u, 1000u, 70000u, 200000u}) {
    for (std::size_t planes = 1; planes <= 4; ++planes) {
      // Stretches compress well, distinct bytes not at all: the long input comes out long.
      const Bytes input = ShapedInput(length < 200000 ? Shape::StretchLengths : Shape::Distinct, length, planes, random);
      Bytes streamed;
      std::size_t pieces = 0;
      CompressPlanes(input, planes, [&](std::span<const std::uint8_t> piece) {
        EXPECT_FALSE(piece.empty());
        streamed.insert(streamed.end(), piece.begin(), piece.end());
        ++pieces;
      });
      EXPECT_EQ(streamed, CompressPlanes(input, planes)) << length << " bytes, " << planes << " planes";
      EXPECT_LE(streamed.size(), CompressedBound(length, planes));
      if (length >= 200000) {
        EXPECT_GT(pieces, 1u) << "a long stream comes in pieces";
      }

      // The same from an input that is only read, a piece at a time and each piece once per plane.
      Bytes from_reader;
      std::size_t largest_read = 0;
      std::uint64_t bytes_read = 0;
      CompressPlanes(
          input.size(), planes,
          [&](std::uint64_t offset, std::span<std::uint8_t> bytes) {
            ASSERT_LE(offset + bytes.size(), input.size());
            std::copy_n(input.begin() + static_cast<std::ptrdiff_t>(offset), bytes.size(), bytes.begin());
            largest_read = std::max(largest_read, bytes.size());
            bytes_read += bytes.size();
          },
          [&](std::span<const std::uint8_t> piece) { from_reader.insert(from_reader.end(), piece.begin(), piece.end()); });
      EXPECT_EQ(from_reader, streamed) << length << " bytes, " << planes << " planes";
      // Each plane reads the rows that hold its elements, the last one cut at the input's end.
      std::uint64_t rows_bytes = 0;
      for (std::size_t plane = 0; plane < std::min(planes, length); ++plane) {
        rows_bytes += std::min((length - plane + planes - 1) / planes * planes, length);
      }
      EXPECT_EQ(bytes_read, rows_bytes) << "the input once per plane";
      if (length >= 200000) {
        EXPECT_LT(largest_read, length) << "never the whole input at once";
      }
    }
  }
}

TEST(CompressPlanesBoundaries, WorstCaseStaysWithinTheBound) {
  std::mt19937 random(17);
  for (Shape shape : {Shape::Distinct, Shape::LiteralThenRun, Shape::StretchLengths}) {
    for (std::size_t planes = 1; planes <= 4; ++planes) {
      for (std::size_t length : {1u, 2u, 127u, 128u, 129u, 254u, 5000u}) {
        EXPECT_LE(CompressPlanes(ShapedInput(shape, length, planes, random), planes).size(),
                  CompressedBound(length, planes));
      }
    }
  }
}

// The decoder's fill runs past blocks in whole steps; planes that end together with the stream,
// short blocks at its very end and stretches of every length must all come back exactly.
TEST(DecodePlanesBoundaries, LengthsAroundItsStretchesDecode) {
  std::mt19937 random(23);
  for (std::size_t planes = 1; planes <= 5; ++planes) {
    for (std::size_t rows : {0u, 1u, 15u, 16u, 17u, 4095u, 4096u, 4097u, 8192u + 33}) {
      for (std::size_t extra = 0; extra < planes; ++extra) {
        for (Shape shape : kShapes) {
          const Bytes input = ShapedInput(shape, rows * planes + extra, planes, random);
          ASSERT_EQ(DecodePlanes(PlainCompress(input, planes), planes), input)
              << planes << " planes, " << rows << " rows + " << extra;
        }
      }
    }
  }
}

}  // namespace
}  // namespace plenthor::core
