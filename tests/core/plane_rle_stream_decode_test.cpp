// The decoder over a reader: the same bytes and the same refusals as the decoder over a span,
// whatever the window each plane reads its blocks through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "core/plane_rle.hpp"
#include "core/plane_rle_decoder.hpp"
#include "tests/support/hex_bytes.hpp"

namespace plenthor::core {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::HexBytes;

// Reads from `stream` and fails the test on a read that leaves it; counts the bytes handed out.
struct CheckedReader {
  const Bytes& stream;
  std::uint64_t bytes_read = 0;
  InputReader Reader() {
    return [this](std::uint64_t offset, std::span<std::uint8_t> bytes) {
      ASSERT_LE(offset + bytes.size(), stream.size()) << "read past the stream at " << offset;
      std::memcpy(bytes.data(), stream.data() + offset, bytes.size());
      bytes_read += bytes.size();
    };
  }
};

struct Decoded {
  Bytes bytes;
  std::size_t pieces = 0;
  std::size_t largest_piece = 0;
};

Decoded StreamDecode(const Bytes& stream, std::size_t planes, std::size_t window, CheckedReader& reader) {
  Decoded decoded;
  DecodePlanes(stream.size(), planes, reader.Reader(),
               [&decoded](std::span<const std::uint8_t> piece) {
                 EXPECT_FALSE(piece.empty());
                 ++decoded.pieces;
                 decoded.largest_piece = std::max(decoded.largest_piece, piece.size());
                 decoded.bytes.insert(decoded.bytes.end(), piece.begin(), piece.end());
               },
               window);
  return decoded;
}

Bytes Runs(std::initializer_list<std::pair<std::uint8_t, std::size_t>> runs) {
  Bytes bytes;
  for (const auto& [value, count] : runs) bytes.insert(bytes.end(), count, value);
  return bytes;
}

// Stretches of equal bytes and of noise, so the planes hold runs and literals of every length.
Bytes Mixture(std::size_t length, unsigned seed) {
  std::mt19937 random(seed);
  Bytes bytes;
  while (bytes.size() < length) {
    const std::size_t stretch = 1 + random() % 300;
    const bool run = random() % 2 == 0;
    const auto value = static_cast<std::uint8_t>(random());
    for (std::size_t i = 0; i < stretch && bytes.size() < length; ++i) {
      bytes.push_back(run ? value : static_cast<std::uint8_t>(random()));
    }
  }
  return bytes;
}

struct InputCase {
  const char* name;
  Bytes input;
};

std::vector<InputCase> Inputs() {
  Bytes alternating(1000);
  for (std::size_t i = 0; i < alternating.size(); ++i) alternating[i] = i % 2 == 0 ? 0x55 : 0xAA;
  return {
      {"empty", {}},
      {"one byte", {0x42}},
      {"run of 127", Runs({{7, 127}})},
      {"run of 128", Runs({{7, 128}})},
      {"run of 255", Runs({{7, 255}})},
      {"runs of 127, 128 and 255 in a row", Runs({{1, 127}, {2, 128}, {3, 255}, {4, 1}})},
      {"alternating", alternating},
      {"mixture", Mixture(20000, 1)},
      // Several pieces of output, and windows refilled many times with the default size.
      {"large mixture", Mixture(3 * 1024 * 1024 + 7, 2)},
  };
}

TEST(StreamDecodePlanes, GivesTheSpanDecodersBytesForEveryWindowAndPlaneCount) {
  for (const InputCase& c : Inputs()) {
    for (std::size_t planes = 1; planes <= 5; ++planes) {
      const Bytes stream = CompressPlanes(c.input, planes);
      ASSERT_EQ(DecodePlanes(stream, planes), c.input) << c.name << ", " << planes << " planes";
      // The smallest windows end in the middle of blocks all the time and are refilled there.
      for (std::size_t window : {kSmallestDecodeWindow, kSmallestDecodeWindow + 1, std::size_t{200}, std::size_t{4096},
                                 kDecodeWindowBytes}) {
        if (c.input.size() > 100000 && window < 4096) continue;  // slow, and the short inputs cover it
        CheckedReader reader{stream};
        const Decoded decoded = StreamDecode(stream, planes, window, reader);
        const std::string what = std::string(c.name) + ", " + std::to_string(planes) + " planes, window " +
                                 std::to_string(window);
        ASSERT_EQ(decoded.bytes, c.input) << what;
        EXPECT_LE(decoded.largest_piece, std::size_t{1} << 20) << what;
        // One pass to check and one to fill, with a block at most read again at each refill.
        EXPECT_LE(reader.bytes_read, 2 * stream.size() + (stream.size() / (window - kMaxBlockElements) + planes) * 128)
            << what;
        EXPECT_EQ(DecodedLength(stream.size(), planes, reader.Reader()), c.input.size()) << what;
      }
    }
  }
}

TEST(StreamDecodePlanes, HandsOnLargePiecesNotOneWrite) {
  const Bytes input = Mixture(3 * 1024 * 1024, 3);
  const Bytes stream = CompressPlanes(input, 4);
  CheckedReader reader{stream};
  const Decoded decoded = StreamDecode(stream, 4, kDecodeWindowBytes, reader);
  EXPECT_GE(decoded.pieces, 3u);
  EXPECT_GE(decoded.largest_piece, std::size_t{256} * 1024);
}

struct MalformedCase {
  const char* name;
  Bytes stream;
  std::size_t planes;
};

std::vector<MalformedCase> MalformedStreams() {
  // A valid first plane long enough that the fault lies past the layout pass's first chunks.
  Bytes long_plane = CompressPlanes(Mixture(700000, 4), 1);
  Bytes cut_late = long_plane;
  cut_late.insert(cut_late.end(), {0x85, 1, 2});
  Bytes flag_late = long_plane;
  flag_late.insert(flag_late.end(), {0x80, 0x00});
  return {
      {"empty", {}, 1},
      {"empty literal count", HexBytes("80 00"), 1},
      {"run without value", HexBytes("05"), 1},
      {"literal cut short", HexBytes("83 01 02"), 1},
      {"missing terminator", HexBytes("02 07"), 1},
      {"missing last plane", HexBytes("00 00 00"), 4},
      {"bytes after the last plane", HexBytes("81 07 00 00"), 1},
      {"second plane longer", HexBytes("81 01 00 82 02 03 00"), 2},
      {"planes too uneven", HexBytes("03 01 00 81 02 00"), 2},
      {"literal cut short far in", cut_late, 2},
      {"empty literal far in", flag_late, 2},
  };
}

TEST(StreamDecodePlanes, RefusesWhatTheSpanDecoderRefusesWithTheSameTextAndOffsetAndWritesNothing) {
  for (const MalformedCase& c : MalformedStreams()) {
    std::string span_text;
    std::size_t span_offset = 0;
    try {
      DecodePlanes(c.stream, c.planes);
      ADD_FAILURE() << c.name << ": the span decoder took it";
    } catch (const StreamError& error) {
      span_text = error.what();
      span_offset = error.offset();
    }
    CheckedReader reader{c.stream};
    std::size_t writes = 0;
    try {
      DecodePlanes(c.stream.size(), c.planes, reader.Reader(), [&writes](std::span<const std::uint8_t>) { ++writes; });
      ADD_FAILURE() << c.name << ": the stream decoder took it";
    } catch (const StreamError& error) {
      EXPECT_EQ(error.what(), span_text) << c.name;
      EXPECT_EQ(error.offset(), span_offset) << c.name;
    }
    EXPECT_EQ(writes, 0u) << c.name;
    try {
      DecodedLength(c.stream.size(), c.planes, reader.Reader());
      ADD_FAILURE() << c.name << ": DecodedLength took it";
    } catch (const StreamError& error) {
      EXPECT_EQ(error.what(), span_text) << c.name;
    }
  }
}

TEST(StreamDecodePlanes, RefusesNoPlanesAndAWindowSmallerThanABlock) {
  const Bytes stream = HexBytes("00");
  CheckedReader reader{stream};
  const StreamChunkWriter ignore = [](std::span<const std::uint8_t>) {};
  EXPECT_THROW(DecodePlanes(stream.size(), 0, reader.Reader(), ignore), std::invalid_argument);
  EXPECT_THROW(DecodePlanes(stream.size(), 1, reader.Reader(), ignore, kSmallestDecodeWindow - 1),
               std::invalid_argument);
}

}  // namespace
}  // namespace plenthor::core
