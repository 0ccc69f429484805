// The plane compressor's exact bytes, its round trip through the decoder, and the decoder's refusals.
#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "core/plane_rle.hpp"
#include "core/plane_rle_decoder.hpp"
#include "tests/support/expect_exception.hpp"
#include "tests/support/hex_bytes.hpp"

namespace plenthor::core {
namespace {

using testing::HexBytes;
using testing::Repeat;

// Counts up from `first`, a byte at a time, so neighbours differ and the compressor finds no run
// to write. That forces literals, which is what the Literal127 to Literal129 cases need. A
// sequence going past 0xFF would wrap to 0, since the counter is itself a byte.
std::vector<std::uint8_t> Sequence(int first, int count) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
  std::iota(bytes.begin(), bytes.end(), static_cast<std::uint8_t>(first));
  return bytes;
}

std::vector<std::uint8_t> Concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// `expected` serves both ways: as the stream the compressor must write and as the decoder's input.
// `planes` says how `input` is dealt out: byte i belongs to plane i % planes, and each plane ends
// with its own 00.
struct CompressCase {
  const char* name;
  std::vector<std::uint8_t> input;
  std::size_t planes;
  std::vector<std::uint8_t> expected;
};

class CompressPlanesExamples : public ::testing::TestWithParam<CompressCase> {};

TEST_P(CompressPlanesExamples, WritesExactStream) {
  const CompressCase& c = GetParam();
  EXPECT_EQ(CompressPlanes(c.input, c.planes), c.expected);
  // Decodes the expected bytes, not what the compressor just returned, so a compressor fault
  // cannot hide a decoder fault or cause one here.
  EXPECT_EQ(DecodePlanes(c.expected, c.planes), c.input);
}

// In FourPlanes, plane 2 takes bytes 2, 6, 10 and 14, which are 55 55 66 77: a run 02 55, a
// literal 82 66 77, then 00. A block holds at most 127 elements, so 300 equal ones split into 127
// + 127 + 46 (7F, 7F, 2E), and 128 leave one over, written as the literal 81. Two equal elements
// start a run but do not break an open literal; three do.
INSTANTIATE_TEST_SUITE_P(
    Worked, CompressPlanesExamples,
    ::testing::Values(
        CompressCase{"FourPlanes", HexBytes("00 11 55 88 00 22 55 99 00 33 66 99 00 44 77 99"), 4,
                     HexBytes("04 00 00 84 11 22 33 44 00 02 55 82 66 77 00 81 88 03 99 00")},
        CompressCase{"TwoPlanes", HexBytes("05 10 05 11 07 12 30 13"), 2,
                     HexBytes("02 05 82 07 30 00 84 10 11 12 13 00")},
        CompressCase{"TilePlanes", HexBytes("55 33 0F 00 55 33 0F FF"), 4,
                     HexBytes("02 55 00 02 33 00 02 0F 00 82 00 FF 00")},
        CompressCase{"EmptyFour", {}, 4, HexBytes("00 00 00 00")},
        CompressCase{"EmptyTwo", {}, 2, HexBytes("00 00")},
        CompressCase{"OneByteFourPlanes", HexBytes("42"), 4, HexBytes("81 42 00 00 00 00")},
        CompressCase{"SingleElement", HexBytes("07"), 1, HexBytes("81 07 00")},
        CompressCase{"EqualPairIsRun", HexBytes("07 07"), 1, HexBytes("02 07 00")},
        CompressCase{"DifferentPairIsLiteral", HexBytes("07 08"), 1, HexBytes("82 07 08 00")},
        CompressCase{"LastElementAloneIsLiteral", HexBytes("05 05 07"), 1, HexBytes("02 05 81 07 00")},
        CompressCase{"LiteralTakesEqualLastPair", HexBytes("01 02 03 03"), 1, HexBytes("84 01 02 03 03 00")},
        CompressCase{"PairInsideLiteralStays", HexBytes("01 02 02 03 04"), 1, HexBytes("85 01 02 02 03 04 00")},
        CompressCase{"ThreeEqualEndLiteral", HexBytes("01 02 02 02 03"), 1, HexBytes("81 01 03 02 81 03 00")},
        CompressCase{"Run127", std::vector<std::uint8_t>(127, 0xAA), 1, HexBytes("7F AA 00")},
        CompressCase{"Run128", std::vector<std::uint8_t>(128, 0xAA), 1, HexBytes("7F AA 81 AA 00")},
        CompressCase{"Run255", std::vector<std::uint8_t>(255, 0xAA), 1, HexBytes("7F AA 7F AA 81 AA 00")},
        CompressCase{"Runs300TwoPlanes", Repeat(HexBytes("09 01"), 300), 2,
                     HexBytes("7F 09 7F 09 2E 09 00 7F 01 7F 01 2E 01 00")},
        CompressCase{"Literal127", Sequence(0, 127), 1, Concat({HexBytes("FF"), Sequence(0, 127), HexBytes("00")})},
        CompressCase{"Literal128", Sequence(0, 128), 1,
                     Concat({HexBytes("FF"), Sequence(0, 127), HexBytes("81 7F 00")})},
        CompressCase{"Literal129", Sequence(0, 129), 1,
                     Concat({HexBytes("FF"), Sequence(0, 127), HexBytes("82 7F 80 00")})},
        CompressCase{"ThousandZerosFourPlanes", std::vector<std::uint8_t>(1000, 0), 4,
                     Repeat(HexBytes("7F 00 7B 00 00"), 4)}),
    [](const auto& info) { return std::string(info.param.name); });

// Feeds the decoder everything the compressor makes from random and run-heavy input.
TEST(CompressPlanesRoundTrip, DecodesBackToInputForManyInputs) {
  // The seed is fixed, so a failing trial comes back on the next run.
  std::mt19937 random(20261215);
  for (std::size_t planes = 1; planes <= 4; ++planes) {
    for (int trial = 0; trial < 300; ++trial) {
      // The first 100 trials take each length from 0 to 99, which covers empty input and last rows
      // that do not reach every plane. The others draw a length below 4000.
      const std::size_t length = trial < 100 ? static_cast<std::size_t>(trial) : random() % 4000;
      std::vector<std::uint8_t> input;
      // Few distinct values and long stretches make runs, pairs and triples at every position.
      const unsigned alphabet = 1 + random() % (trial % 3 == 0 ? 256 : 3);
      // A stretch may be drawn as 0 and then adds nothing; the loop simply draws again. The inner
      // bound cuts the last stretch, so the input ends at exactly `length`.
      while (input.size() < length) {
        // About one stretch in four may reach 299 bytes, enough in a single plane to overflow two
        // runs of 127. The others are 1 to 3 bytes, around the point where a literal gives way to
        // a run.
        const std::size_t stretch = random() % 4 == 0 ? random() % 300 : 1 + random() % 3;
        const auto value = static_cast<std::uint8_t>(random() % alphabet);
        for (std::size_t i = 0; i < stretch && input.size() < length; ++i) input.push_back(value);
      }
      const std::vector<std::uint8_t> stream = CompressPlanes(input, planes);
      ASSERT_EQ(DecodePlanes(stream, planes), input) << "planes " << planes << " length " << length;
    }
  }
}

// Every block the compressor writes obeys the block table: no 0x80, runs of 2 or more.
TEST(CompressPlanesRoundTrip, WritesOnlyValidBlocks) {
  std::mt19937 random(7);
  std::vector<std::uint8_t> input(5000);
  for (auto& byte : input) byte = static_cast<std::uint8_t>(random() % 2);
  const std::vector<std::uint8_t> stream = CompressPlanes(input, 1);
  std::size_t offset = 0;
  // Walks from count byte to count byte. With one plane, the first zero found in a count's place
  // is the terminator; zeros among the values are stepped over with their block.
  while (stream[offset] != 0) {
    const std::uint8_t count = stream[offset];
    ASSERT_NE(count, 0x80);
    if (count < 0x80) {
      ASSERT_GE(count, 2);
      // A run takes two bytes whatever its length: the count and the one value.
      offset += 2;
    } else {
      // A literal carries its elements after the count, so 0x83 moves on by 1 + 3 = 4 bytes.
      offset += 1 + (count - 0x80);
    }
  }
  // The walk stops on the terminator itself, which must be the last byte of the stream.
  EXPECT_EQ(offset + 1, stream.size());
}

// The plane count is part of what makes a stream malformed: 00 00 00 is three empty planes, and
// lacks a terminator only when four are asked for.
struct MalformedCase {
  const char* name;
  std::vector<std::uint8_t> stream;
  std::size_t planes;
};

class DecodePlanesRejects : public ::testing::TestWithParam<MalformedCase> {};

// Checks the exception type alone; the text and offset of each fault are compared in the tests
// below.
TEST_P(DecodePlanesRejects, MalformedStream) {
  const MalformedCase& c = GetParam();
  EXPECT_THROW(DecodePlanes(c.stream, c.planes), StreamError);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, DecodePlanesRejects,
    ::testing::Values(MalformedCase{"Empty", {}, 1}, MalformedCase{"EmptyLiteralCount", HexBytes("80 00"), 1},
                      MalformedCase{"RunWithoutValue", HexBytes("05"), 1},
                      MalformedCase{"LiteralCutShort", HexBytes("83 01 02"), 1},
                      MalformedCase{"MissingTerminator", HexBytes("02 07"), 1},
                      MalformedCase{"MissingLastPlane", HexBytes("00 00 00"), 4},
                      MalformedCase{"BytesAfterLastPlane", HexBytes("81 07 00 00"), 1},
                      MalformedCase{"SecondPlaneLonger", HexBytes("81 01 00 82 02 03 00"), 2},
                      MalformedCase{"PlanesTooUneven", HexBytes("03 01 00 81 02 00"), 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodePlanes, NamesTheFaultAndItsOffset) {
  // The literal 81 07 fills offsets 0 and 1, so the empty literal's count stands at offset 2.
  testing::ExpectExceptionText<StreamError>([&] { DecodePlanes(HexBytes("81 07 80 00"), 1); },
                                        "Malformed plane stream: empty literal block at offset 2");
}

// What each fault says and where: the layout faults name the byte where the stream goes wrong; a
// plane of the wrong length is named at its first block, also past the first two planes.
TEST(DecodePlanes, TextAndOffsetOfEachFault) {
  // `reason` is the bare fault, without the prefix and the offset that `what()` puts around it.
  struct Case {
    const char* stream;
    std::size_t planes;
    const char* reason;
    std::size_t offset;
  };
  // The lengths that belong follow from the total. 81 01 00 82 02 03 00 holds 1 + 2 = 3 elements,
  // which over two planes means 2 and 1, so plane 0 is named although plane 1 is the longer one. A
  // missing terminator is placed at the end of the stream, a block cut short at its count byte.
  for (const Case& c : {
           Case{"", 1, "plane 0 has no terminator", 0},
           Case{"02 07", 1, "plane 0 has no terminator", 2},
           Case{"83 01 02 03", 1, "plane 0 has no terminator", 4},
           Case{"00 00 00", 4, "plane 3 has no terminator", 3},
           Case{"81 07 00 02 05", 3, "plane 1 has no terminator", 5},
           Case{"80 00", 1, "empty literal block", 0},
           Case{"81 07 80 00", 1, "empty literal block", 2},
           Case{"05", 1, "block cut short", 0},
           Case{"83 01 02", 1, "block cut short", 0},
           Case{"00 00 81", 3, "block cut short", 2},
           Case{"81 07 00 00", 1, "bytes after the last plane", 3},
           Case{"81 01 00 82 02 03 00", 2, "plane 0 holds 1 elements where 2 belong", 0},
           Case{"03 01 00 81 02 00", 2, "plane 0 holds 3 elements where 2 belong", 0},
           Case{"81 01 00 00 81 02 00", 3, "plane 1 holds 0 elements where 1 belong", 3},
           Case{"81 00 00 81 00 00 00 02 00 00", 4, "plane 2 holds 0 elements where 1 belong", 6},
       }) {
    try {
      DecodePlanes(HexBytes(c.stream), c.planes);
      // Reached only when nothing was thrown. An exception of another type passes the handler and
      // fails the test.
      ADD_FAILURE() << c.stream << ": decoded";
    } catch (const StreamError& error) {
      EXPECT_EQ(error.reason(), c.reason) << c.stream;
      EXPECT_EQ(error.offset(), c.offset) << c.stream;
      // A wrong plane length is told by " holds " in its reason. Its message leaves the offset
      // out, though `offset()` still gives it; the other faults end like "block cut short at
      // offset 2".
      const bool located = std::string(c.reason).find(" holds ") == std::string::npos;
      EXPECT_EQ(std::string(error.what()), std::string("Malformed plane stream: ") + c.reason +
                                               (located ? " at offset " + std::to_string(c.offset) : ""))
          << c.stream;
    }
  }
}

}  // namespace
}  // namespace plenthor::core
