// Tile data compression from a hex text tile file to the ".ctil" listing.
#include "app/tile_data_command.hpp"

#include <gtest/gtest.h>

#include "runtime/runtime_error.hpp"
#include "tests/support/encode_alone.hpp"
#include "tests/support/expect_error.hpp"
#include "tests/support/hex_bytes.hpp"
#include "tests/support/listing_values.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::app {
namespace {

using testing::HexBytes;
using testing::ListingBytes;
using testing::ReadText;
using testing::Repeat;
using testing::TempFolder;

std::string Times(const std::string& text, std::size_t count) {
  std::string all;
  for (std::size_t i = 0; i < count; ++i) all += text;
  return all;
}

class TileDataCommand : public ::testing::Test {
 protected:
  std::string Compress(const std::string& tile_text, const std::string& label = "lvl1") {
    testing::EncodeTilesAlone(folder_.Write("level.til", tile_text), label, folder_.File("level"));
    return ReadText(Listing());
  }
  std::string Listing() const { return folder_.File("level.ctil"); }

  TempFolder folder_;
};

TEST_F(TileDataCommand, WritesWorkedExampleListing) {
  EXPECT_EQ(Compress("0123456789ABCDEF"),
            "\r\nlvl1_XTileData:\r\n\r\n  .db $02,$55,$00,$02,$33,$00,$02,$0F,$00,$82,$00,$FF,$00\r\n"
            "lvl1_XTileData_end:");
}

TEST_F(TileDataCommand, StreamsForTileShapes) {
  struct Case {
    const char* name;
    std::string tile_text;
    std::vector<std::uint8_t> stream;
  };
  const std::vector<Case> cases = {
      {"all zero", std::string(64, '0'), Repeat(HexBytes("08 00 00"), 4)},
      {"all F", std::string(64, 'F'), Repeat(HexBytes("08 FF 00"), 4)},
      {"descending rows", Times("76543210", 8), HexBytes("08 AA 00 08 CC 00 08 F0 00 08 00 00")},
      {"line end never read", std::string(64, '0') + "\r\n", HexBytes("09 00 00 08 00 00 08 00 00 08 00 00")},
      {"empty", "", HexBytes("00 00 00 00")},
      {"one byte", "0", HexBytes("00 00 00 00")},
      {"two bytes", "01", HexBytes("81 00 00 00 00 00")},
      {"three bytes", "012", HexBytes("81 00 00 00 00 00")},
      {"one row", "01234567", HexBytes("81 55 00 81 33 00 81 0F 00 81 00 00")},
  };
  for (const Case& c : cases) EXPECT_EQ(ListingBytes(Compress(c.tile_text)), c.stream) << c.name;
}

TEST_F(TileDataCommand, LowerCaseDigitsGiveSameListing) {
  EXPECT_EQ(Compress(Times("abcdef01", 8)), Compress(Times("ABCDEF01", 8)));
}

TEST_F(TileDataCommand, EmptyLabelGivesBareSuffixes) {
  const std::string listing = Compress("01234567", "");
  EXPECT_EQ(listing.substr(0, 15), "\r\n_XTileData:\r\n");
  EXPECT_EQ(listing.substr(listing.size() - 17), "\r\n_XTileData_end:");
}

TEST_F(TileDataCommand, ConversionErrorLeavesEarlierListingUntouched) {
  folder_.Write("level.ctil", "earlier listing");
  testing::ExpectErrorText<runtime::ConvertError>([&] { Compress("01234567\r\n01234567"); },
                                                  "'$\r' is not a valid integer value");
  EXPECT_EQ(ReadText(Listing()), "earlier listing");
}

TEST_F(TileDataCommand, MissingFileFailsAndEmptyNameDoesNothing) {
  EXPECT_THROW(CompressTileFile(folder_.File("missing.til")), runtime::InOutError);
  testing::EncodeTilesAlone("", "x", folder_.File("level"));
  EXPECT_FALSE(testing::Exists(Listing()));
}

TEST_F(TileDataCommand, ListingIsNamedAfterBasePathAndReplaced) {
  const std::string other = folder_.Write("elsewhere.txt", "01234567");
  testing::EncodeTilesAlone(other, "a", folder_.File("level"));
  EXPECT_FALSE(testing::Exists(folder_.File("elsewhere.ctil")));
  const std::string first = ReadText(Listing());
  testing::EncodeTilesAlone(other, "a", folder_.File("level"));
  EXPECT_EQ(ReadText(Listing()), first);
}

}  // namespace
}  // namespace plenthor::app
