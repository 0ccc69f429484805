// Pixels checked and laid on a level's canvas (padded with background), palettes taken from an
// indexed picture or found from the colours, then each cell folded into the tiles.
#include "core/level_import.hpp"

#include <algorithm>
#include <array>
#include <bit>

#include "core/console_colour_match.hpp"
#include "core/console_format.hpp"
#include "core/console_palette.hpp"
#include "core/palette_finding.hpp"

namespace plenthor::core {
namespace {

std::string PixelName(std::size_t x, std::size_t y) {
  return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

[[noreturn]] void NotAConsoleColour(const std::string& place, Rgb colour, const ConsoleSystem& system) {
  if (system == kMasterSystem) {
    // The Game Gear shows more: a picture drawn for it is no mistake there.
    const std::string hint = ConsoleColourOf(colour, kGameGear) ? "; --system gg takes it as a Game Gear colour" : "";
    throw LevelError(place + ": colour " + ColourText(colour) +
                     " is no colour the console shows (each channel 0, 85, 170 or 255)" + hint);
  }
  throw LevelError(place + ": colour " + ColourText(colour) + " is no colour the " + std::string(system.title) +
                   " shows (each channel a multiple of " + std::to_string(system.Step()) + ")");
}

std::string ValueText(ColourValue value, const ConsoleSystem& system) {
  return ColourText(ConsoleColour(value, system));
}

// The picture padded to 256 pixels and whole rows of groups. Each pixel holds its console colour
// value, or for an indexed picture its palette entry; a transparent pixel, a blank cell's and the
// padding's are clear and show the background.
struct Canvas {
  std::size_t height = 0;
  std::vector<ColourValue> values;
  std::vector<bool> clear;
  bool any_clear = false;

  std::size_t cell_count() const { return height / kTileSide * kMapWidth; }
  std::size_t pixel_count() const { return kMapPixelWidth * height; }
  static std::string PixelAt(std::size_t pixel) { return PixelName(pixel % kMapPixelWidth, pixel / kMapPixelWidth); }

  // Pixels in cell order: cell by cell, each row by row.
  template <typename Visit>
  void ForEachPixelByCell(Visit visit) const {
    for (std::size_t cell = 0; cell < cell_count(); ++cell) {
      const std::size_t left = cell % kMapWidth * kTileSide;
      const std::size_t top = cell / kMapWidth * kTileSide;
      for (std::size_t y = 0; y < kTileSide; ++y) {
        for (std::size_t x = 0; x < kTileSide; ++x) visit(cell, (top + y) * kMapPixelWidth + left + x);
      }
    }
  }
};

void CheckShape(const LevelPicture& picture) {
  const std::string shape =
      "the picture is " + std::to_string(picture.width) + " x " + std::to_string(picture.height) + " pixels; ";
  if (picture.width == 0 || picture.height == 0 || picture.width % kTileSide != 0 || picture.height % kTileSide != 0) {
    throw LevelError(shape + "a level is made of whole 8 x 8 tiles");
  }
  if (picture.width > kMapPixelWidth) throw LevelError(shape + "a level is 256 pixels wide at most");
}

std::uint8_t IndexOf(const LevelPicture& picture, std::size_t pixel, const std::string& place,
                     const ConsoleSystem& system) {
  const std::size_t index = picture.indices[pixel];
  if (index >= picture.index_colours.size()) {
    throw LevelError(place + ": palette entry " + std::to_string(index) + " is past the picture's " +
                     std::to_string(picture.index_colours.size()) + " entries");
  }
  if (index >= kColourCount) {
    throw LevelError(place + ": palette entry " + std::to_string(index) + "; a level has 32 at most (two palettes of 16)");
  }
  if (!ConsoleColourOf(picture.index_colours[index], system)) {
    NotAConsoleColour(place + ": palette entry " + std::to_string(index), picture.index_colours[index], system);
  }
  return static_cast<std::uint8_t>(index);
}

// Checks every pixel the level draws, row by row, and lays it on the canvas.
Canvas Lay(const LevelPicture& picture, const ConsoleSystem& system, ImportedLevel& imported) {
  CheckShape(picture);
  Canvas canvas;
  canvas.height = (picture.height + kGroupPixels - 1) / kGroupPixels * kGroupPixels;
  canvas.values.assign(canvas.pixel_count(), 0);
  canvas.clear.assign(canvas.pixel_count(), true);
  imported.added_rows = (canvas.height - picture.height) / kTileSide;
  imported.added_columns = (kMapPixelWidth - picture.width) / kTileSide;
  canvas.any_clear = imported.added_rows != 0 || imported.added_columns != 0;
  const std::size_t cells_across = picture.width / kTileSide;
  for (std::size_t y = 0; y < picture.height; ++y) {
    for (std::size_t x = 0; x < picture.width; ++x) {
      const std::size_t pixel = y * picture.width + x;
      const std::size_t cell = y / kTileSide * cells_across + x / kTileSide;
      const bool blank = cell < picture.blank_cells.size() && picture.blank_cells[cell];
      const bool transparent = !picture.transparent.empty() && picture.transparent[pixel];
      if (!blank && !picture.alpha.empty() && picture.alpha[pixel] != 0 && picture.alpha[pixel] != 255) {
        throw LevelError(PixelName(x, y) + " is partly transparent (alpha " + std::to_string(picture.alpha[pixel]) +
                         "); a tile's pixel is opaque or fully transparent");
      }
      if (blank || transparent) {
        canvas.any_clear = true;
        continue;
      }
      const std::size_t to = y * kMapPixelWidth + x;
      canvas.clear[to] = false;
      if (picture.indexed) {
        canvas.values[to] = IndexOf(picture, pixel, PixelName(x, y), system);
      } else {
        const std::optional<ColourValue> value = ConsoleColourOf(picture.colours[pixel], system);
        if (!value) NotAConsoleColour(PixelName(x, y), picture.colours[pixel], system);
        canvas.values[to] = *value;
      }
    }
  }
  return canvas;
}

// Colour numbers and palette of every cell, whichever way the palettes came about.
struct ColouredCells {
  std::vector<std::uint8_t> numbers;  // per pixel, 0-15
  std::vector<std::uint8_t> palette;  // per cell, 0 or 1
  std::vector<ColourValue> palette_values;
  std::size_t colours = 0;
  std::size_t palettes = 1;
};

// Where the level shows the background, an earlier palette must start each half with it.
void CheckEarlierBackground(const ImportSettings& settings) {
  const std::vector<ColourValue>& earlier = *settings.earlier_palette;
  for (std::size_t entry = 0; entry < earlier.size(); entry += kPaletteColours) {
    if (earlier[entry] != settings.background) {
      throw LevelError("the earlier palette's entry " + std::to_string(entry) + " is colour " +
                       ValueText(earlier[entry], settings.system) + ", not the background " +
                       ValueText(settings.background, settings.system) +
                       " that transparent pixels, empty cells and padding show");
    }
  }
}

ColouredCells ColourIndexed(const Canvas& canvas, const LevelPicture& picture, const ImportSettings& settings) {
  ColouredCells cells;
  cells.numbers.assign(canvas.pixel_count(), 0);
  cells.palette.assign(canvas.cell_count(), 0);
  std::array<bool, kColourCount> used{};
  std::vector<std::int16_t> first_half(canvas.cell_count(), -1);
  canvas.ForEachPixelByCell([&](std::size_t cell, std::size_t pixel) {
    if (canvas.clear[pixel]) return;
    const std::uint8_t index = canvas.values[pixel];
    used[index] = true;
    const auto half = static_cast<std::int16_t>(index / kPaletteColours);
    if (first_half[cell] < 0) first_half[cell] = half;
    if (first_half[cell] != half) {
      throw LevelError(CellName(cell) + " uses colours of both palettes (" + Canvas::PixelAt(pixel) + " is entry " +
                       std::to_string(index) + ")");
    }
    cells.palette[cell] = static_cast<std::uint8_t>(half);
    cells.numbers[pixel] = static_cast<std::uint8_t>(index % kPaletteColours);
  });

  // The second palette only when a tile draws from it. An entry no pixel uses is written as its
  // colour when the console shows it, else black: nothing draws it.
  const bool second = std::any_of(used.begin() + kPaletteColours, used.end(), [](bool in_use) { return in_use; });
  std::vector<ColourValue> values(second ? kColourCount : kPaletteColours, 0);
  std::vector<ColourValue> shown;
  for (std::size_t entry = 0; entry < std::min(values.size(), picture.index_colours.size()); ++entry) {
    values[entry] = ConsoleColourOf(picture.index_colours[entry], settings.system).value_or(0);
    if (used[entry]) shown.push_back(values[entry]);
  }
  if (canvas.any_clear) {
    for (std::size_t entry = 0; entry < values.size(); entry += kPaletteColours) {
      if (used[entry] && values[entry] != settings.background) {
        throw LevelError("palette entry " + std::to_string(entry) + ": colour " +
                         ValueText(values[entry], settings.system) +
                         " is drawn by pixels, but that entry shows the background " +
                         ValueText(settings.background, settings.system) +
                         " of the level's transparent pixels, empty cells and padding");
      }
      values[entry] = settings.background;
    }
    shown.push_back(settings.background);
  }
  std::sort(shown.begin(), shown.end());
  cells.colours = static_cast<std::size_t>(std::unique(shown.begin(), shown.end()) - shown.begin());
  if (settings.earlier_palette) {
    const std::vector<ColourValue>& earlier = *settings.earlier_palette;
    if (canvas.any_clear) CheckEarlierBackground(settings);
    for (std::size_t entry = 0; entry < kColourCount; ++entry) {
      if (!used[entry]) continue;
      if (entry >= earlier.size()) {
        throw LevelError("palette entry " + std::to_string(entry) + " is past the earlier palette's " +
                         std::to_string(earlier.size()) + " colours");
      }
      if (values[entry] != earlier[entry]) {
        throw LevelError("palette entry " + std::to_string(entry) + ": colour " +
                         ValueText(values[entry], settings.system) + " differs from the earlier palette's " +
                         ValueText(earlier[entry], settings.system));
      }
    }
    values = earlier;
  }
  cells.palette_values = std::move(values);
  cells.palettes = cells.palette_values.size() / kPaletteColours;
  return cells;
}

using ValuePalettes = std::array<std::vector<ColourValue>, kPaletteCount>;

ValuePalettes SplitEarlierPalette(const std::vector<ColourValue>& values) {
  ValuePalettes palettes;
  for (std::size_t entry = 0; entry < values.size(); ++entry) palettes[entry / kPaletteColours].push_back(values[entry]);
  return palettes;
}

// The level's colours numbered in order of first use, cell by cell: a tile's colours are then a
// ColourSet of numbers, however wide the system's colour values are.
struct NumberedColours {
  std::vector<ColourValue> values;  // by number
  std::vector<int> numbers;         // by colour value; -1 for a colour the level does not draw

  explicit NumberedColours(const ConsoleSystem& system) : numbers(system.ValueCount(), -1) {}
  void Add(ColourValue value) {
    if (numbers[value] >= 0) return;
    numbers[value] = static_cast<int>(values.size());
    values.push_back(value);
  }
  ColourSet SetOf(const std::vector<ColourValue>& palette) const {
    ColourSet set = 0;
    for (const ColourValue value : palette) {
      if (numbers[value] >= 0) set |= ColourSet{1} << numbers[value];
    }
    return set;
  }
};

// Every pixel's colour must be in one of the earlier palettes; the first that is not is named.
void RequireEarlierColours(const Canvas& canvas, const ImportSettings& settings) {
  const std::vector<ColourValue>& earlier = *settings.earlier_palette;
  for (std::size_t pixel = 0; pixel < canvas.pixel_count(); ++pixel) {
    if (!canvas.clear[pixel] && std::find(earlier.begin(), earlier.end(), canvas.values[pixel]) == earlier.end()) {
      throw LevelError(Canvas::PixelAt(pixel) + ": colour " + ValueText(canvas.values[pixel], settings.system) +
                       " is in neither of the earlier palettes");
    }
  }
}

// Each cell to the earlier palette that holds all its colours.
std::vector<std::uint8_t> EarlierCellPalettes(const std::vector<ColourSet>& sets, const NumberedColours& colours,
                                              const ValuePalettes& palettes) {
  const std::array<ColourSet, 2> fixed{colours.SetOf(palettes[0]), colours.SetOf(palettes[1])};
  std::vector<std::uint8_t> cell_palette;
  cell_palette.reserve(sets.size());
  for (std::size_t cell = 0; cell < sets.size(); ++cell) {
    const bool first = (sets[cell] & ~fixed[0]) == 0;
    if (!first && (sets[cell] & ~fixed[1]) != 0) throw LevelError(CellName(cell) + " uses colours of both earlier palettes");
    cell_palette.push_back(first ? 0 : 1);
  }
  return cell_palette;
}

std::string CountBesides(std::size_t count, bool shared) {
  return std::to_string(count) + " colours" + (shared ? " besides the background" : "");
}

std::string PalettesText(bool shared) {
  return shared ? "two palettes of 16, each starting with the background," : "two palettes of 16";
}

std::size_t Room(bool shared) { return kPaletteColours - (shared ? 1 : 0); }

void RequireRoom(std::size_t colour_count, bool shared) {
  if (colour_count > kPaletteCount * Room(shared)) {
    throw LevelError("the level uses " + CountBesides(colour_count, shared) + "; " + PalettesText(shared) + " hold " +
                     std::to_string(kPaletteCount * Room(shared)) + " at most");
  }
}

// The palettes found for the numbered colours, as colour values. With `shared`, both palettes
// start with the background, the last of `by_number`.
ValuePalettes SplitColours(const std::vector<ColourSet>& sets, const std::vector<ColourValue>& by_number, bool shared,
                           std::vector<std::uint8_t>& cell_palette) {
  const std::size_t room = Room(shared);
  const std::size_t colour_count = by_number.size() - (shared ? 1 : 0);
  for (std::size_t cell = 0; cell < sets.size(); ++cell) {
    const auto count = static_cast<std::size_t>(std::popcount(sets[cell]));
    if (count > room) {
      throw LevelError(CellName(cell) + " uses " + CountBesides(count, shared) + "; a palette holds " +
                       std::to_string(room) + (shared ? " besides it" : ""));
    }
  }
  std::vector<std::uint8_t> first_use(colour_count);
  for (std::size_t number = 0; number < colour_count; ++number) first_use[number] = static_cast<std::uint8_t>(number);
  PaletteRequest request{sets, first_use, std::nullopt};
  if (shared) request.shared = static_cast<std::uint8_t>(colour_count);
  PaletteSearch search = FindPalettes(request);
  if (!search.found) {
    throw LevelError(CellName(search.misfit) + ": its colours fit neither palette: no split of the level's " +
                     CountBesides(colour_count, shared) + " into " + PalettesText(shared) +
                     " gives every tile a palette that holds all its colours");
  }
  ValuePalettes palettes;
  for (std::size_t half = 0; half < palettes.size(); ++half) {
    for (const std::uint8_t number : search.found->colours[half]) palettes[half].push_back(by_number[number]);
  }
  cell_palette = std::move(search.found->cell_palette);
  return palettes;
}

ColouredCells ColourFound(const Canvas& canvas, const ImportSettings& settings) {
  // With a background, both palettes start with it, and a pixel of its colour takes entry 0.
  const bool shared = canvas.any_clear;
  const auto counted = [&](std::size_t pixel) {
    return !canvas.clear[pixel] && !(shared && canvas.values[pixel] == settings.background);
  };
  NumberedColours colours(settings.system);
  canvas.ForEachPixelByCell([&](std::size_t, std::size_t pixel) {
    if (counted(pixel)) colours.Add(canvas.values[pixel]);
  });
  const std::size_t colour_count = colours.values.size();
  // Either check leaves at most 32 numbers, so that every set fits a ColourSet.
  if (settings.earlier_palette) {
    if (shared) CheckEarlierBackground(settings);
    RequireEarlierColours(canvas, settings);
  } else {
    RequireRoom(colour_count, shared);
  }
  std::vector<ColourSet> sets(canvas.cell_count(), 0);
  canvas.ForEachPixelByCell([&](std::size_t cell, std::size_t pixel) {
    if (counted(pixel)) sets[cell] |= ColourSet{1} << colours.numbers[canvas.values[pixel]];
  });

  ColouredCells cells;
  ValuePalettes palettes;
  if (settings.earlier_palette) {
    palettes = SplitEarlierPalette(*settings.earlier_palette);
    cells.palette = EarlierCellPalettes(sets, colours, palettes);
  } else {
    std::vector<ColourValue> by_number = colours.values;
    if (shared) by_number.push_back(settings.background);
    palettes = SplitColours(sets, by_number, shared, cells.palette);
  }

  cells.numbers.assign(canvas.pixel_count(), 0);
  canvas.ForEachPixelByCell([&](std::size_t cell, std::size_t pixel) {
    if (canvas.clear[pixel]) return;
    const std::vector<ColourValue>& palette = palettes[cells.palette[cell]];
    cells.numbers[pixel] =
        static_cast<std::uint8_t>(std::find(palette.begin(), palette.end(), canvas.values[pixel]) - palette.begin());
  });
  cells.palettes = palettes[1].empty() ? 1 : 2;
  cells.palette_values.assign(cells.palettes * kPaletteColours, 0);
  for (std::size_t half = 0; half < cells.palettes; ++half) {
    std::copy(palettes[half].begin(), palettes[half].end(),
              cells.palette_values.begin() + static_cast<std::ptrdiff_t>(half * kPaletteColours));
  }
  cells.colours = colour_count + (shared ? 1 : 0);
  return cells;
}

}  // namespace

std::string CellName(std::size_t cell) {
  return "cell (" + std::to_string(cell % kMapWidth) + ", " + std::to_string(cell / kMapWidth) + ")";
}

ImportedLevel ImportLevel(const LevelPicture& picture, const ImportSettings& settings) {
  if (settings.earlier_tiles.size() > kMaxTiles) {
    throw LevelError("the earlier set holds " + std::to_string(settings.earlier_tiles.size()) +
                     " tiles; map entries address 512 at most");
  }
  ImportedLevel imported;
  const Canvas canvas = Lay(picture, settings.system, imported);
  const ColouredCells cells =
      picture.indexed ? ColourIndexed(canvas, picture, settings) : ColourFound(canvas, settings);

  TileFolder folder(settings.flips);
  for (const TilePixels& tile : settings.earlier_tiles) folder.Keep(tile);
  imported.entries.reserve(canvas.cell_count());
  std::vector<TilePixels> cell_pixels(canvas.cell_count());
  canvas.ForEachPixelByCell([&](std::size_t cell, std::size_t pixel) {
    const std::size_t x = pixel % kMapPixelWidth % kTileSide;
    const std::size_t y = pixel / kMapPixelWidth % kTileSide;
    cell_pixels[cell][y * kTileSide + x] = cells.numbers[pixel];
  });
  for (std::size_t cell = 0; cell < canvas.cell_count(); ++cell) {
    const FoldedCell folded = folder.Find(cell_pixels[cell]);
    if (folded.new_tile && settings.no_new_tiles) {
      throw LevelError(CellName(cell) + " needs a tile that the earlier tiles do not hold");
    }
    folder.Fold(cell_pixels[cell]);
    if (!folded.new_tile) {
      ++imported.repeats;
      if (folded.horizontal_flip || folded.vertical_flip) ++imported.flipped_repeats;
    }
    imported.entries.push_back(MakeMapEntry({.tile = static_cast<std::uint16_t>(folded.tile),
                                             .horizontal_flip = folded.horizontal_flip,
                                             .vertical_flip = folded.vertical_flip,
                                             .second_palette = cells.palette[cell] != 0}));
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
