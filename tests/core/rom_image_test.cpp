// The ROM image: the header the boot ROM checks, pieces laid around it, and the console's colours.
#include "core/rom_image.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace plenthor::core {
namespace {

// The sum the export console's boot ROM compares with the header's: over the range that the size
// code in the low half of $7FFF names, header bytes included where that range covers them.
std::optional<std::uint16_t> BootRomSum(const std::vector<std::uint8_t>& image) {
  struct Range {
    std::uint8_t code;
    std::size_t end;  // one past the last byte summed, from $0000
  };
  constexpr Range kRanges[] = {{0xA, 0x1FF0}, {0xB, 0x3FF0}, {0xC, 0x7FF0}, {0xD, 0xBFF0}};
  for (const Range& range : kRanges) {
    if ((image[0x7FFF] & 0xF) != range.code) continue;
    if (image.size() < range.end) return std::nullopt;
    return static_cast<std::uint16_t>(std::accumulate(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(range.end), 0u));
  }
  return std::nullopt;
}

struct HeaderCase {
  const char* name;
  std::size_t size;
  std::uint8_t fill;
  std::uint16_t checksum;
  std::uint8_t region_and_size;
  bool game_gear = false;
};

void PrintTo(const HeaderCase& test, std::ostream* out) { *out << test.name; }

class RomHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(RomHeaderTest, SignatureChecksumRegionAndSize) {
  const HeaderCase& test = GetParam();
  std::vector<std::uint8_t> image(test.size, test.fill);
  // Whatever stood in the header before is no part of the sum.
  std::fill(image.begin() + kRomHeaderOffset, image.begin() + kRomHeaderOffset + kRomHeaderBytes, 0xEE);
  WriteRomHeader(image, test.game_gear ? kGameGear : kMasterSystem);
  const std::string signature(image.begin() + 0x7FF0, image.begin() + 0x7FF8);
  EXPECT_EQ(signature, "TMR SEGA");
  EXPECT_EQ(image[0x7FF8], 0);
  EXPECT_EQ(image[0x7FF9], 0);
  EXPECT_EQ(image[0x7FFA] | image[0x7FFB] << 8, test.checksum);
  EXPECT_EQ(RomChecksum(image), test.checksum);
  EXPECT_EQ(BootRomSum(image), test.checksum) << "the boot ROM would refuse the image";
  EXPECT_EQ(image[0x7FFC], 0);  // no product code or version
  EXPECT_EQ(image[0x7FFD], 0);
  EXPECT_EQ(image[0x7FFE], 0);
  EXPECT_EQ(image[0x7FFF], test.region_and_size);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, RomHeaderTest,
    ::testing::Values(
        // $7FF0 bytes of 1 below the header.
        HeaderCase{"Ones32KiB", 0x8000, 0x01, 0x7FF0, 0x4C},
        // A 48 KiB image states the 32 KiB size code: the boot ROM sums the same range, and the
        // 16 KiB after the header are not checked.
        HeaderCase{"Ones48KiB", 0xC000, 0x01, 0x7FF0, 0x4C},
        // The sum wraps at 16 bits: $7FF0 x $FF = $7F7010.
        HeaderCase{"Erased32KiB", 0x8000, 0xFF, 0x7010, 0x4C},
        HeaderCase{"Erased48KiB", 0xC000, 0xFF, 0x7010, 0x4C},
        // The Game Gear's: region 7 (international), the same size code and sum.
        HeaderCase{"GameGearOnes32KiB", 0x8000, 0x01, 0x7FF0, 0x7C, true},
        HeaderCase{"GameGearErased48KiB", 0xC000, 0xFF, 0x7010, 0x7C, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RomChecksumTest, EveryByteBelowTheHeaderCountsOnce) {
  for (const std::size_t size : {kRomSmallSize, kRomLargeSize}) {
    std::vector<std::uint8_t> image(size, 0);
    image[0] = 0x12;
    image[0x7FEF] = 0x34;
    image[0x7FF0] = 0x99;  // the header
    image[0x7FFF] = 0x99;
    if (size > 0x8000) image[0x8000] = 0x56;  // past the range the boot ROM checks
    EXPECT_EQ(RomChecksum(image), 0x12 + 0x34) << size;
  }
}

struct LayoutCase {
  const char* name;
  std::size_t program, tiles, groups, index;
  std::size_t tile_at, group_at, index_at, size;
};

void PrintTo(const LayoutCase& test, std::ostream* out) { *out << test.name; }

class RomLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RomLayoutTest, PiecesLieAroundTheHeader) {
  const LayoutCase& test = GetParam();
  const RomLayout layout = PlanRom(test.program, test.tiles, test.groups, test.index);
  EXPECT_EQ(layout.tile_stream, test.tile_at);
  EXPECT_EQ(layout.group_stream, test.group_at);
  EXPECT_EQ(layout.group_index, test.index_at);
  EXPECT_EQ(layout.size, test.size);
}

constexpr std::size_t kData = 0x200 + kRomParameterBytes;  // where data begins after a program of $200
INSTANTIATE_TEST_SUITE_P(
    Pieces, RomLayoutTest,
    ::testing::Values(
        LayoutCase{"Small", 0x200, 0x100, 0x40, 0x38, kData, kData + 0x100, kData + 0x140, 0x8000},
        // The index ends right at the header: still 32 KiB.
        LayoutCase{"EndsAtHeader", 0x200, 0x7FF0 - kData - 0x38, 0, 0x38, kData, 0x7FF0 - 0x38, 0x7FF0 - 0x38,
                   0x8000},
        // One byte more and the index moves past the header.
        LayoutCase{"IndexPastHeader", 0x200, 0x7FF1 - kData - 0x38, 0, 0x38, kData, 0x7FF1 - 0x38, 0x8000, 0xC000},
        // A stream that would cover the header starts after it, whole.
        LayoutCase{"TilesPastHeader", 0x7000, 0x1000, 0x20, 8, 0x8000, 0x9000, 0x9020, 0xC000},
        // Ending at 48 KiB fits; one byte more does not.
        LayoutCase{"Fills48KiB", 0x200, 0x7000, 0x4000 - 8, 8, kData, 0x8000, 0xBFF8, 0xC000},
        LayoutCase{"TooLarge", 0x200, 0x7000, 0x4000 - 7, 8, kData, 0x8000, 0xBFF9, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BuildRomTest, ParametersFollowTheProgram) {
  const std::vector<std::uint8_t> program = {0xF3, 0xED, 0x56};
  const std::vector<std::uint8_t> tiles = {0x81, 0x42, 0, 0, 0, 0};
  const std::vector<std::uint8_t> groups = {0x20, 0x01, 0, 0x20, 0x00, 0};
  const std::vector<std::uint8_t> index(8 * 9, 0);
  RomContents contents{program, tiles, groups, index, {}, 0x123};
  for (std::size_t i = 0; i < kColourCount; ++i) contents.colours[i] = static_cast<std::uint8_t>(i + 1);
  const std::optional<std::vector<std::uint8_t>> image = BuildRom(contents);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->size(), kRomSmallSize);
  const auto word = [&image](std::size_t at) { return (*image)[at] | (*image)[at + 1] << 8; };
  const std::size_t data = program.size() + kRomParameterBytes;
  EXPECT_TRUE(std::equal(program.begin(), program.end(), image->begin()));
  EXPECT_EQ(word(3), data);
  EXPECT_EQ(word(5), data + tiles.size());
  EXPECT_EQ(word(7), data + tiles.size() + groups.size());
  EXPECT_EQ(word(9), 9);      // group rows
  EXPECT_EQ(word(11), 0x123);  // first row
  EXPECT_EQ((*image)[13], 1);
  EXPECT_EQ((*image)[13 + 31], 32);
  EXPECT_TRUE(std::equal(tiles.begin(), tiles.end(), image->begin() + static_cast<std::ptrdiff_t>(word(3))));
  EXPECT_TRUE(std::equal(groups.begin(), groups.end(), image->begin() + static_cast<std::ptrdiff_t>(word(5))));
  EXPECT_EQ((*image)[data + tiles.size() + groups.size() + index.size()], 0xFF);  // erased after the data
  EXPECT_EQ(RomChecksum(*image), word(0x7FFA));
}

// The Game Gear's parameters hold the first column after the first row, then each colour as its
// colour RAM word, low byte first; the data starts after the 76 bytes.
TEST(BuildRomTest, GameGearParametersHoldTheColumnAndColourWords) {
  const std::vector<std::uint8_t> program = {0xF3, 0xED, 0x56};
  const std::vector<std::uint8_t> tiles = {0x81, 0x42, 0, 0, 0, 0};
  const std::vector<std::uint8_t> index(8 * 5, 0);
  RomContents contents{program, tiles, {}, index, {}, 7};
  contents.system = kGameGear;
  contents.first_column = 12;
  for (std::size_t i = 0; i < kColourCount; ++i) contents.colours[i] = static_cast<ColourValue>(0x0A00 + i * 0x11);
  const std::optional<std::vector<std::uint8_t>> image = BuildRom(contents);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->size(), kRomSmallSize);
  const auto word = [&image](std::size_t at) { return (*image)[at] | (*image)[at + 1] << 8; };
  const std::size_t data = program.size() + 2 * 6 + 2 * kColourCount;
  EXPECT_EQ(RomParameterBytes(kGameGear), 76u);
  EXPECT_EQ(word(3), data);
  EXPECT_EQ(word(9), 5);    // group rows
  EXPECT_EQ(word(11), 7);   // first row
  EXPECT_EQ(word(13), 12);  // first column
  EXPECT_EQ((*image)[15], 0x00);  // colour 0, $0A00: GGGGRRRR, then ----BBBB
  EXPECT_EQ((*image)[16], 0x0A);
  EXPECT_EQ((*image)[15 + 2 * 31], 0x0F);  // colour 31, $0C0F
  EXPECT_EQ((*image)[16 + 2 * 31], 0x0C);
  EXPECT_TRUE(std::equal(tiles.begin(), tiles.end(), image->begin() + static_cast<std::ptrdiff_t>(data)));
  EXPECT_EQ((*image)[0x7FFF], 0x7C);
  EXPECT_EQ(RomChecksum(*image), word(0x7FFA));
  EXPECT_EQ(PlanRom(program.size(), tiles.size(), 0, index.size(), kGameGear).tile_stream, data);
}

TEST(BuildRomTest, TooLargeIsNoImage) {
  const std::vector<std::uint8_t> program(0x200, 0);
  const std::vector<std::uint8_t> tiles(0xC000, 0);
  EXPECT_FALSE(BuildRom(RomContents{program, tiles, {}, {}, {}, 0}));
}

TEST(CramColoursTest, PaletteColoursComeBackExactly) {
  Palettes palettes{};
  for (std::size_t i = 0; i < kColourCount; ++i) palettes[i] = ConsoleColour(static_cast<std::uint8_t>(i * 2 + 1));
  const auto colours = CramColours(palettes);
  for (std::size_t i = 0; i < kColourCount; ++i) EXPECT_EQ(colours[i], i * 2 + 1) << "colour " << i;
}

TEST(CramColoursTest, GameGearColoursComeBackAsWords) {
  Palettes palettes{};
  for (std::size_t i = 0; i < kColourCount; ++i) {
    palettes[i] = ConsoleColour(static_cast<ColourValue>(i * 0x85 + 0x0F0), kGameGear);
  }
  const auto colours = CramColours(palettes, kGameGear);
  for (std::size_t i = 0; i < kColourCount; ++i) EXPECT_EQ(colours[i], (i * 0x85 + 0x0F0) & 0xFFF) << "colour " << i;
  // The grey ramps' steps of 17 are the Game Gear's levels: grey 5 x 17 is level 5 in each channel.
  EXPECT_EQ(CramColours(GreyRamps(), kGameGear)[5], 0x555);
}

TEST(CramColoursTest, GreysTakeTheNearestLevel) {
  const auto colours = CramColours(GreyRamps());
  // Greys 0, 17, ... 255 in steps of 17: 0-34 level 0, 51-119 level 1, 136-204 level 2, 221-255 level 3.
  EXPECT_EQ(colours[0], 0x00);
  EXPECT_EQ(colours[2], 0x00);   // 34
  EXPECT_EQ(colours[3], 0x15);   // 51
  EXPECT_EQ(colours[7], 0x15);   // 119
  EXPECT_EQ(colours[8], 0x2A);   // 136
  EXPECT_EQ(colours[12], 0x2A);  // 204
  EXPECT_EQ(colours[13], 0x3F);  // 221
  EXPECT_EQ(colours[15], 0x3F);
}

}  // namespace
}  // namespace plenthor::core
