// The two consoles' colours: which drawn colours each takes and as what value, the palette file's
// text of each, and a level imported in the Game Gear's colours.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/console_colour_match.hpp"
#include "core/console_palette.hpp"
#include "core/level_import.hpp"
#include "core/text_error.hpp"

namespace plenthor::core {
namespace {

TEST(ConsoleSystemTest, DrawnColoursToEachSystemsValue) {
  const struct {
    Rgb colour;
    std::optional<ColourValue> sms, gg;
  } cases[] = {
      {{0, 0, 0}, 0x00, 0x000},
      {{255, 255, 255}, 0x3F, 0xFFF},
      // A Master System colour is a Game Gear colour: 85 is level 5 of 15.
      {{85, 170, 255}, 0x39, 0xFA5},
      {{17, 34, 51}, std::nullopt, 0x321},
      {{136, 0, 238}, std::nullopt, 0xE08},
      // Within 8 of a level either way.
      {{8, 93, 247}, 0x34, 0xF50},
      {{9, 0, 247}, std::nullopt, 0xF01},
      {{100, 0, 255}, std::nullopt, 0xF06},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ColourText(c.colour));
    EXPECT_EQ(ConsoleColourOf(c.colour, kMasterSystem), c.sms);
    EXPECT_EQ(ConsoleColourOf(c.colour, kGameGear), c.gg);
    EXPECT_EQ(ConsoleColourOfText(ColourText(c.colour), kGameGear), c.gg);
    EXPECT_EQ(ConsoleColourOfText(ColourText(c.colour)), c.sms);  // the Master System unless told
  }
  EXPECT_EQ(ConsoleColourOfText("12345", kGameGear), std::nullopt);
  EXPECT_EQ(ConsoleColourOfText("12345G", kGameGear), std::nullopt);
}

TEST(ConsoleSystemTest, EveryGameGearValueDrawsAsAColourThatReadsBack) {
  for (ColourValue value = 0; value < kGameGear.ValueCount(); ++value) {
    const Rgb colour = ConsoleColour(value, kGameGear);
    ASSERT_EQ(colour.red % 17 + colour.green % 17 + colour.blue % 17, 0) << value;
    ASSERT_EQ(ConsoleColourOf(colour, kGameGear), value);
  }
  EXPECT_EQ(ConsoleColour(0xF80, kGameGear), (Rgb{0, 136, 255}));
  EXPECT_EQ(ConsoleColour(0x39), (Rgb{85, 170, 255}));
}

TEST(ConsoleSystemTest, PaletteTextOfEachSystem) {
  const std::vector<ColourValue> gg = {0x0F80, 0x0005, 0x0FFF, 0x0000};
  EXPECT_EQ(PaletteText(gg, kGameGear), "0F8000050FFF0000");

  std::string text = "0F80" "0005" "0fff";
  text += std::string(4 * 13, '0');
  const PaletteFile palette = ReadPaletteText(text, kGameGear);
  EXPECT_EQ(palette.colour_count, 16u);
  EXPECT_EQ(palette.values[0], 0xF80);
  EXPECT_EQ(palette.values[2], 0xFFF);
  EXPECT_EQ(palette.colours[0], (Rgb{0, 136, 255}));
  EXPECT_EQ(palette.colours[1], (Rgb{85, 0, 0}));
  EXPECT_EQ(palette.colours[16], GreyRamps()[16]);  // no second palette: the tinted ramp
  // The top digit is no part of the colour.
  EXPECT_EQ(ReadPaletteText("F123" + std::string(4 * 31, '0'), kGameGear).values[0], 0x123);
  EXPECT_EQ(ReadPaletteText(std::string(128, '1'), kGameGear).colour_count, 32u);
}

TEST(ConsoleSystemTest, PaletteOfTheOtherSystemsLengthIsNamed) {
  const struct {
    std::size_t length;
    const ConsoleSystem& system;
    std::string text;
  } cases[] = {
      {128, kMasterSystem,
       "expected 16 or 32 colours of two hex digits (32 or 64 characters), not 128 characters; that is a Game Gear "
       "palette of 32 colours (--system gg)"},
      {32, kGameGear,
       "expected 16 or 32 colours of four hex digits (64 or 128 characters), not 32 characters; that is a Master "
       "System palette of 16 colours (--system sms)"},
      {96, kGameGear, "expected 16 or 32 colours of four hex digits (64 or 128 characters), not 96 characters"},
      {66, kGameGear, "expected 16 or 32 colours of four hex digits (64 or 128 characters), not 66 characters"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    try {
      ReadPaletteText(std::string(c.length, '0'), c.system);
      ADD_FAILURE() << "no error";
    } catch (const TextError& error) {
      EXPECT_EQ(error.what(), c.text);
      EXPECT_EQ(error.offset(), c.length);
    }
  }
}

// Colours 0-31 of the Game Gear, none of them a Master System colour (blue is 17 or 34).
Rgb GameGearColour(int number) {
  return {static_cast<std::uint8_t>(17 * (number % 16)), static_cast<std::uint8_t>(17 * ((number * 7) % 16)),
          static_cast<std::uint8_t>(17 * (1 + number / 16))};
}

LevelPicture GameGearLevel() {
  LevelPicture picture;
  picture.width = kMapPixelWidth;
  picture.height = 32;
  picture.colours.resize(picture.width * picture.height);
  for (std::size_t y = 0; y < picture.height; ++y) {
    for (std::size_t x = 0; x < picture.width; ++x) {
      const std::size_t cell = y / 8 * kMapWidth + x / 8;
      // Cells 0-63 draw from colours 0-14, the rest from 15-29: two palettes' worth.
      const int base = cell < 64 ? 0 : 15;
      picture.colours[y * picture.width + x] = GameGearColour(base + static_cast<int>((x + y + cell) % 15));
    }
  }
  return picture;
}

TEST(ConsoleSystemTest, LevelInGameGearColoursTakesTwoPalettesOfWords) {
  const LevelPicture picture = GameGearLevel();
  ImportSettings settings;
  try {
    ImportLevel(picture, settings);
    ADD_FAILURE() << "the Master System took Game Gear colours";
  } catch (const LevelError& error) {
    EXPECT_EQ(std::string(error.what()),
              "pixel (0, 0): colour #000011 is no colour the console shows (each channel 0, 85, 170 or 255); "
              "--system gg takes it as a Game Gear colour");
  }

  settings.system = kGameGear;
  const ImportedLevel level = ImportLevel(picture, settings);
  EXPECT_EQ(level.colours, 30u);
  EXPECT_EQ(level.palettes, 2u);
  ASSERT_EQ(level.palette.size(), 32u);
  // Colours in the order the cells first use them: cell 0 starts with colour 0, then 1.
  EXPECT_EQ(level.palette[0], 0x100);
  EXPECT_EQ(level.palette[1], 0x171);
  for (std::size_t y = 0; y < picture.height; ++y) {
    for (std::size_t x = 0; x < picture.width; ++x) {
      const std::uint16_t entry = level.entries[y / 8 * kMapWidth + x / 8];
      const TilePixels& tile = level.tiles[entry & 0x1FF];
      const std::size_t tx = (entry & 0x200) != 0 ? 7 - x % 8 : x % 8;
      const std::size_t ty = (entry & 0x400) != 0 ? 7 - y % 8 : y % 8;
      const ColourValue value = level.palette[((entry & 0x800) != 0 ? 16 : 0) + tile[ty * 8 + tx]];
      ASSERT_EQ(ConsoleColour(value, kGameGear), picture.colours[y * picture.width + x]) << x << ", " << y;
    }
  }
}

TEST(ConsoleSystemTest, GameGearBackgroundAndEarlierPaletteAreWords) {
  LevelPicture picture = GameGearLevel();
  picture.transparent.assign(picture.colours.size(), false);
  picture.transparent[5] = true;
  ImportSettings settings;
  settings.system = kGameGear;
  settings.background = 0xABC;
  const ImportedLevel level = ImportLevel(picture, settings);
  ASSERT_EQ(level.palette.size(), 32u);
  EXPECT_EQ(level.palette[0], 0xABC);
  EXPECT_EQ(level.palette[16], 0xABC);
  EXPECT_EQ(level.palette[1], 0x100);
  EXPECT_EQ(level.colours, 31u);

  // The same level on top of its own palette keeps it; one word changed is refused by name.
  settings.earlier_palette = level.palette;
  EXPECT_EQ(ImportLevel(picture, settings).palette, level.palette);
  (*settings.earlier_palette)[1] = 0x123;
  try {
    ImportLevel(picture, settings);
    ADD_FAILURE() << "no error";
  } catch (const LevelError& error) {
    EXPECT_EQ(std::string(error.what()), "pixel (0, 0): colour #000011 is in neither of the earlier palettes");
  }
}

TEST(ConsoleSystemTest, IndexedPictureKeepsItsGameGearEntries) {
  LevelPicture picture;
  picture.width = kMapPixelWidth;
  picture.height = 32;
  picture.indexed = true;
  picture.index_colours = {{0, 0, 0}, {17, 34, 51}, {255, 136, 0}};
  picture.indices.resize(picture.width * picture.height);
  for (std::size_t pixel = 0; pixel < picture.indices.size(); ++pixel) {
    picture.indices[pixel] = static_cast<std::uint8_t>(pixel % 3);
  }
  ImportSettings settings;
  settings.system = kGameGear;
  const ImportedLevel level = ImportLevel(picture, settings);
  ASSERT_EQ(level.palette.size(), 16u);
  EXPECT_EQ(level.palette[1], 0x321);
  EXPECT_EQ(level.palette[2], 0x08F);
  EXPECT_EQ(level.colours, 3u);

  settings.system = kMasterSystem;
  try {
    ImportLevel(picture, settings);
    ADD_FAILURE() << "no error";
  } catch (const LevelError& error) {
    EXPECT_EQ(std::string(error.what()),
              "pixel (1, 0): palette entry 1: colour #112233 is no colour the console shows (each channel 0, 85, 170 "
              "or 255); --system gg takes it as a Game Gear colour");
  }
}

}  // namespace
}  // namespace plenthor::core
