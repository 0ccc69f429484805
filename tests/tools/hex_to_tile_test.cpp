// The hex-to-tile converter and the raw plane compressor, alone and composed.
#include "tools/four_compression.hpp"
#include "tools/hex_to_tile.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/plane_rle_decoder.hpp"
#include "runtime/runtime_error.hpp"
#include "tests/support/encode_alone.hpp"
#include "tests/support/expect_error.hpp"
#include "tests/support/hex_bytes.hpp"
#include "tests/support/listing_values.hpp"
#include "tests/support/platform_expectations.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::tools {
namespace {

using testing::CurrentDirectoryGuard;
using testing::Exists;
using testing::HexBytes;
using testing::ListingBytes;
using testing::ReadBytes;
using testing::ReadText;
using testing::Repeat;
using testing::TempFolder;

const std::string kStale(300, 'x');

TEST(ToolOutputNames, AppendToTheWholeInputName) {
  EXPECT_EQ(PlanarTileFileName("/art/level.til"), "/art/level.til.bin");
  EXPECT_EQ(CompressedPlaneFileName("/art/level.til.bin"), "/art/level.til.bin.cbn");
}

TEST(HexToTile, WritesOnePlanarRowPerEightCharacters) {
  struct Case {
    const char* name;
    std::string tile_text;
    std::vector<std::uint8_t> planar;
  };
  const std::vector<Case> cases = {
      {"two rows", "0123456789ABCDEF", HexBytes("55 33 0F 00 55 33 0F FF")},
      {"lower-case digits", "0123456789abcdef", HexBytes("55 33 0F 00 55 33 0F FF")},
      {"characters after the last row are never read", "0123456789ABCDEF!", HexBytes("55 33 0F 00 55 33 0F FF")},
      {"seven characters", "0123456", {}},
      {"empty", "", {}},
      {"line end never read", std::string(64, '0') + "\r\n", std::vector<std::uint8_t>(32, 0)},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::string input = folder.Write("level.til", c.tile_text);
    folder.Write("level.til.bin", kStale);
    HexToTile(input);
    EXPECT_EQ(ReadBytes(input + ".bin"), c.planar) << c.name;
  }
}

TEST(HexToTile, BadDigitLeavesTheEarlierOutputAndNoOtherFile) {
  TempFolder folder;
  const std::string input = folder.Write("level.til", "0000FFFF\r\n000000");
  folder.Write("level.til.bin", kStale);
  testing::ExpectErrorText<runtime::ConvertError>([&] { HexToTile(input); }, "'$\r' is not a valid integer value");
  EXPECT_EQ(ReadText(input + ".bin"), kStale);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

TEST(FourCompression, WritesTheFourPlaneStream) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> input;
    std::vector<std::uint8_t> stream;
  };
  const std::vector<Case> cases = {
      {"planar tile rows", HexBytes("55 33 0F 00 55 33 0F FF"), HexBytes("02 55 00 02 33 00 02 0F 00 82 00 FF 00")},
      {"empty", {}, HexBytes("00 00 00 00")},
      {"one byte", HexBytes("42"), HexBytes("81 42 00 00 00 00")},
      {"1000 zero bytes", std::vector<std::uint8_t>(1000, 0), Repeat(HexBytes("7F 00 7B 00 00"), 4)},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::string input = folder.Write("level.bin", c.input);
    folder.Write("level.bin.cbn", kStale);
    FourCompression(input);
    const std::vector<std::uint8_t> stream = ReadBytes(input + ".cbn");
    EXPECT_EQ(stream, c.stream) << c.name;
    EXPECT_EQ(core::DecodePlanes(stream, 4), c.input) << c.name;
  }
}

TEST(HexToTileThenCompress, EqualsTheStreamOfTileDataCompression) {
  // Runs, literals and every digit, over 48 rows.
  std::string tile_text;
  for (unsigned i = 0; i < 48 * 8; ++i) tile_text += "0123456789ABCDEF"[(i / 24) % 3 == 0 ? 5 : (i * 7 + i / 16) % 16];
  TempFolder folder;
  const std::string input = folder.Write("level.til", tile_text);

  HexToTile(input);
  FourCompression(PlanarTileFileName(input));
  testing::EncodeTilesAlone(input, "lvl1", folder.File("level"));

  const std::vector<std::uint8_t> listed = ListingBytes(ReadText(folder.File("level.ctil")));
  EXPECT_GT(listed.size(), 12u);
  EXPECT_EQ(ReadBytes(CompressedPlaneFileName(PlanarTileFileName(input))), listed);
}

TEST(ToolInputFailures, StopBeforeAnyOutputIsTouched) {
  struct Case {
    const char* name;
    void (*run)(const std::string&);
    std::string suffix;
  };
  for (const Case& c : {Case{"hex to tile", HexToTile, ".bin"}, Case{"compress", FourCompression, ".cbn"}}) {
    TempFolder folder;
    CurrentDirectoryGuard in_folder(folder.path());
    const std::string missing = folder.File("missing.til");
    folder.Write("missing.til" + c.suffix, kStale);
    for (const std::string& input : {std::string(), missing}) {
      try {
        c.run(input);
        ADD_FAILURE() << c.name << " ran on '" << input << "'";
      } catch (const runtime::InOutError& error) {
        EXPECT_STREQ(error.what(), "File not found") << c.name;
      }
    }
    EXPECT_FALSE(Exists(c.suffix)) << c.name << ": an output named by the suffix alone";
    EXPECT_EQ(ReadText(missing + c.suffix), kStale) << c.name;
  }
}

// The output is the input + a suffix, so an input that is a link to its own output would be
// emptied before it is read.
TEST(ToolOutputs, AnInputThatLeadsToItsOwnOutputIsRefused) {
  struct Case {
    const char* name;
    void (*run)(const std::string&);
    std::string suffix;
  };
  struct Link {
    const char* kind;
    void (*make)(const std::filesystem::path& target, const std::filesystem::path& link);
  };
  std::vector<Link> links = {
      {"hard link", [](const auto& target, const auto& link) { std::filesystem::create_hard_link(target, link); }}};
  if (!testing::kWindows) {
    links.push_back(
        {"symbolic link", [](const auto& target, const auto& link) { std::filesystem::create_symlink(target, link); }});
  }
  for (const Case& c : {Case{"hex to tile", HexToTile, ".bin"}, Case{"compress", FourCompression, ".cbn"}}) {
    for (const Link& link : links) {
      TempFolder folder;
      const std::string output = folder.Write("x" + c.suffix, "0123456789ABCDEF");
      const std::string input = folder.File("x");
      link.make(output, input);
      try {
        c.run(input);
        ADD_FAILURE() << c.name << ", " << link.kind << ": the output was written over its input";
      } catch (const runtime::RuntimeError& error) {
        EXPECT_EQ(error.what(), "The output file is the input file: " + output) << c.name << ", " << link.kind;
      }
      EXPECT_EQ(ReadText(output), "0123456789ABCDEF") << c.name << ", " << link.kind;
    }
  }
}

}  // namespace
}  // namespace plenthor::tools
