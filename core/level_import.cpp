// Colours checked pixel by pixel, palettes taken from an indexed picture or found from the colours,
// then each cell folded into the tiles.
#include "core/level_import.hpp"

#include <algorithm>
#include <array>

#include "core/console_colour_match.hpp"
#include "core/hex_digits.hpp"
#include "core/palette_finding.hpp"

namespace plenthor::core {
namespace {

constexpr std::size_t kIndexedEntries = 2 * kMaxPaletteColours;
constexpr std::uint16_t kHorizontalFlip = 0x200;
constexpr std::uint16_t kVerticalFlip = 0x400;
constexpr std::uint16_t kSecondPalette = 0x800;

std::string ColourText(Rgb colour) {
  std::string text = "#";
  for (const std::uint8_t channel : {colour.red, colour.green, colour.blue}) {
    text += kUpperHexDigits[channel >> 4];
    text += kUpperHexDigits[channel & 0xF];
  }
  return text;
}

std::string PixelName(std::size_t x, std::size_t y) {
  return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

[[noreturn]] void NotAConsoleColour(const std::string& place, Rgb colour) {
  throw LevelError(place + ": colour " + ColourText(colour) +
                   " is no colour the console shows (each channel 0, 85, 170 or 255)");
}

// Colour numbers and palette of every cell, whichever way the palettes came about.
struct ColouredCells {
  std::vector<std::uint8_t> numbers;  // per pixel, 0-15
  std::vector<std::uint8_t> palette;  // per cell, 0 or 1
  std::vector<std::uint8_t> palette_values;
  std::size_t colours = 0;
  std::size_t palettes = 1;
};

class Level {
 public:
  explicit Level(const LevelPicture& picture) : picture_(picture) {
    if (picture.width != kLevelWidth || picture.height == 0 || picture.height % kLevelHeightStep != 0) {
      throw LevelError("the picture is " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                       " pixels; a level is 256 pixels wide and a multiple of 32 pixels high");
    }
    cell_count_ = picture.height / kCellSide * kCellsPerRow;
  }

  std::size_t cell_count() const { return cell_count_; }
  std::size_t pixel_count() const { return picture_.width * picture_.height; }
  static std::size_t CellOf(std::size_t pixel) {
    const std::size_t x = pixel % kLevelWidth;
    const std::size_t y = pixel / kLevelWidth;
    return y / kCellSide * kCellsPerRow + x / kCellSide;
  }
  bool Blank(std::size_t cell) const { return !picture_.blank_cells.empty() && picture_.blank_cells[cell]; }
  bool BlankPixel(std::size_t pixel) const { return Blank(CellOf(pixel)); }
  static std::string PixelAt(std::size_t pixel) { return PixelName(pixel % kLevelWidth, pixel / kLevelWidth); }
  const LevelPicture& picture() const { return picture_; }

  // Pixels in cell order: cell by cell, each row by row.
  template <typename Visit>
  void ForEachPixelByCell(Visit visit) const {
    for (std::size_t cell = 0; cell < cell_count_; ++cell) {
      const std::size_t left = cell % kCellsPerRow * kCellSide;
      const std::size_t top = cell / kCellsPerRow * kCellSide;
      for (std::size_t y = 0; y < kCellSide; ++y) {
        for (std::size_t x = 0; x < kCellSide; ++x) visit(cell, (top + y) * kLevelWidth + left + x);
      }
    }
  }

 private:
  const LevelPicture& picture_;
  std::size_t cell_count_ = 0;
};

std::vector<std::uint8_t> PaletteOfIndexedPicture(const LevelPicture& picture,
                                                  const std::array<bool, kIndexedEntries>& used) {
  const std::size_t size = picture.index_colours.size() <= kMaxPaletteColours && !std::any_of(
      used.begin() + kMaxPaletteColours, used.end(), [](bool in_use) { return in_use; })
                               ? kMaxPaletteColours
                               : kIndexedEntries;
  std::vector<std::uint8_t> values(size, 0);
  for (std::size_t entry = 0; entry < std::min(size, picture.index_colours.size()); ++entry) {
    const std::optional<std::uint8_t> value = ConsoleColourOf(picture.index_colours[entry]);
    if (!value) NotAConsoleColour("palette entry " + std::to_string(entry), picture.index_colours[entry]);
    values[entry] = *value;
  }
  return values;
}

ColouredCells ColourIndexed(const Level& level, const ImportSettings& settings) {
  const LevelPicture& picture = level.picture();
  ColouredCells cells;
  cells.numbers.assign(level.pixel_count(), 0);
  cells.palette.assign(level.cell_count(), 0);
  std::array<bool, kIndexedEntries> used{};
  for (std::size_t pixel = 0; pixel < level.pixel_count(); ++pixel) {
    if (level.BlankPixel(pixel)) continue;
    const std::size_t index = picture.indices[pixel];
    if (index >= kIndexedEntries || index >= picture.index_colours.size()) {
      throw LevelError(Level::PixelAt(pixel) + ": palette entry " + std::to_string(index) +
                       (index >= kIndexedEntries ? "; a level has 32 at most (two palettes of 16)"
                                                 : " is past the picture's " +
                                                       std::to_string(picture.index_colours.size()) + " entries"));
    }
    if (!ConsoleColourOf(picture.index_colours[index])) NotAConsoleColour(Level::PixelAt(pixel), picture.index_colours[index]);
    used[index] = true;
  }
  std::vector<std::int16_t> first_half(level.cell_count(), -1);
  level.ForEachPixelByCell([&](std::size_t cell, std::size_t pixel) {
    if (level.Blank(cell)) return;
    const std::uint8_t index = picture.indices[pixel];
    const auto half = static_cast<std::int16_t>(index / kMaxPaletteColours);
    if (first_half[cell] < 0) first_half[cell] = half;
    if (first_half[cell] != half) {
      throw LevelError(CellName(cell) + " uses colours of both palettes (" + Level::PixelAt(pixel) +
                       " is entry " + std::to_string(index) + ")");
    }
    cells.palette[cell] = static_cast<std::uint8_t>(half);
    cells.numbers[pixel] = static_cast<std::uint8_t>(index % kMaxPaletteColours);
  });
  cells.palette_values = PaletteOfIndexedPicture(picture, used);
  cells.colours = static_cast<std::size_t>(std::count(used.begin(), used.end(), true));
  cells.palettes = cells.palette_values.size() / kMaxPaletteColours;
  if (settings.earlier_palette) {
    const std::vector<std::uint8_t>& earlier = *settings.earlier_palette;
    for (std::size_t entry = 0; entry < std::max(earlier.size(), cells.palette_values.size()); ++entry) {
      const std::uint8_t mine = entry < cells.palette_values.size() ? cells.palette_values[entry] : 0;
      const std::uint8_t theirs = entry < earlier.size() ? earlier[entry] : 0;
      if (mine != theirs && entry < picture.index_colours.size()) {
        throw LevelError("palette entry " + std::to_string(entry) + ": colour " +
                         ColourText(picture.index_colours[entry]) + " differs from the earlier palette's");
      }
    }
    cells.palette_values = earlier;
  }
  return cells;
}

std::array<std::vector<std::uint8_t>, 2> SplitEarlierPalette(const std::vector<std::uint8_t>& values) {
  std::array<std::vector<std::uint8_t>, 2> palettes;
  for (std::size_t entry = 0; entry < values.size(); ++entry) palettes[entry / kMaxPaletteColours].push_back(values[entry]);
  return palettes;
}

ColourSet SetOf(const std::vector<std::uint8_t>& palette) {
  ColourSet set = 0;
  for (const std::uint8_t value : palette) set |= ColourSet{1} << value;
  return set;
}

ColouredCells ColourFound(const Level& level, const ImportSettings& settings) {
  const LevelPicture& picture = level.picture();
  std::vector<std::uint8_t> values(level.pixel_count(), 0);
  for (std::size_t pixel = 0; pixel < level.pixel_count(); ++pixel) {
    if (level.BlankPixel(pixel)) continue;
    const std::optional<std::uint8_t> value = ConsoleColourOf(picture.colours[pixel]);
    if (!value) NotAConsoleColour(Level::PixelAt(pixel), picture.colours[pixel]);
    values[pixel] = *value;
  }
  std::vector<ColourSet> sets(level.cell_count(), 0);
  std::vector<std::uint8_t> first_use;
  ColourSet all = 0;
  level.ForEachPixelByCell([&](std::size_t cell, std::size_t pixel) {
    if (level.Blank(cell)) return;
    const ColourSet colour = ColourSet{1} << values[pixel];
    sets[cell] |= colour;
    if ((all & colour) == 0) first_use.push_back(values[pixel]);
    all |= colour;
  });

  ColouredCells cells;
  std::array<std::vector<std::uint8_t>, 2> palettes;
  if (settings.earlier_palette) {
    palettes = SplitEarlierPalette(*settings.earlier_palette);
    const std::array<ColourSet, 2> fixed{SetOf(palettes[0]), SetOf(palettes[1])};
    for (std::size_t pixel = 0; pixel < level.pixel_count(); ++pixel) {
      if (!level.BlankPixel(pixel) && ((fixed[0] | fixed[1]) >> values[pixel] & 1) == 0) {
        throw LevelError(Level::PixelAt(pixel) + ": colour " + ColourText(picture.colours[pixel]) +
                         " is in neither of the earlier palettes");
      }
    }
    for (std::size_t cell = 0; cell < sets.size(); ++cell) {
      const bool first = (sets[cell] & ~fixed[0]) == 0;
      if (!first && (sets[cell] & ~fixed[1]) != 0) {
        throw LevelError(CellName(cell) + " uses colours of both earlier palettes");
      }
      cells.palette.push_back(first ? 0 : 1);
    }
  } else {
    if (first_use.size() > kIndexedEntries) {
      throw LevelError("the level uses " + std::to_string(first_use.size()) +
                       " colours; two palettes of 16 hold 32 at most");
    }
    std::size_t misfit = 0;
    std::optional<FoundPalettes> found = FindPalettes(sets, first_use, misfit);
    if (!found) {
      throw LevelError(CellName(misfit) + ": its colours fit neither palette (the level uses " +
                       std::to_string(first_use.size()) + " colours in two palettes of 16)");
    }
    palettes = std::move(found->colours);
    cells.palette = std::move(found->cell_palette);
  }

  cells.numbers.assign(level.pixel_count(), 0);
  level.ForEachPixelByCell([&](std::size_t cell, std::size_t pixel) {
    if (level.Blank(cell)) return;
    const std::vector<std::uint8_t>& palette = palettes[cells.palette[cell]];
    cells.numbers[pixel] = static_cast<std::uint8_t>(std::find(palette.begin(), palette.end(), values[pixel]) - palette.begin());
  });
  cells.palettes = palettes[1].empty() ? 1 : 2;
  cells.palette_values.assign(cells.palettes * kMaxPaletteColours, 0);
  for (std::size_t half = 0; half < cells.palettes; ++half) {
    std::copy(palettes[half].begin(), palettes[half].end(), cells.palette_values.begin() +
                                                               static_cast<std::ptrdiff_t>(half * kMaxPaletteColours));
  }
  cells.colours = first_use.size();
  return cells;
}

}  // namespace

std::string CellName(std::size_t cell) {
  return "cell (" + std::to_string(cell % kCellsPerRow) + ", " + std::to_string(cell / kCellsPerRow) + ")";
}

ImportedLevel ImportLevel(const LevelPicture& picture, const ImportSettings& settings) {
  const Level level(picture);
  if (settings.earlier_tiles.size() > kMaxTiles) {
    throw LevelError("the earlier set holds " + std::to_string(settings.earlier_tiles.size()) +
                     " tiles; map entries address 512 at most");
  }
  const ColouredCells cells = picture.indexed ? ColourIndexed(level, settings) : ColourFound(level, settings);

  TileFolder folder(settings.flips);
  for (const TilePixels& tile : settings.earlier_tiles) folder.Keep(tile);
  ImportedLevel imported;
  imported.entries.reserve(level.cell_count());
  std::vector<TilePixels> cell_pixels(level.cell_count());
  level.ForEachPixelByCell([&](std::size_t cell, std::size_t pixel) {
    const std::size_t x = pixel % kLevelWidth % kCellSide;
    const std::size_t y = pixel / kLevelWidth % kCellSide;
    cell_pixels[cell][y * kCellSide + x] = cells.numbers[pixel];
  });
  for (std::size_t cell = 0; cell < level.cell_count(); ++cell) {
    const FoldedCell folded = folder.Find(cell_pixels[cell]);
    if (folded.new_tile && settings.no_new_tiles) {
      throw LevelError(CellName(cell) + " needs a tile that the earlier tiles do not hold");
    }
    folder.Fold(cell_pixels[cell]);
    if (!folded.new_tile) {
      ++imported.repeats;
      if (folded.horizontal_flip || folded.vertical_flip) ++imported.flipped_repeats;
    }
    imported.entries.push_back(static_cast<std::uint16_t>((folded.tile & 0x1FF) |
                                                          (folded.horizontal_flip ? kHorizontalFlip : 0) |
                                                          (folded.vertical_flip ? kVerticalFlip : 0) |
                                                          (cells.palette[cell] != 0 ? kSecondPalette : 0)));
  }
  if (folder.tiles().size() > kMaxTiles) {
    throw LevelError("the level needs " + std::to_string(folder.tiles().size()) +
                     " distinct tiles; map entries address 512 at most");
  }
  imported.tiles = folder.tiles();
  imported.added_tiles = imported.tiles.size() - settings.earlier_tiles.size();
  imported.palette = cells.palette_values;
  imported.colours = cells.colours;
  imported.palettes = cells.palettes;
  return imported;
}

}  // namespace plenthor::core
