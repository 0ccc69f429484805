// Layers composed cell by cell from the top down: the first opaque pixel ends a pixel's search, so a
// covered pixel of a lower layer is never looked at (nor refused).
#include "app/tiled_composition.hpp"

#include <vector>

#include "runtime/runtime_error.hpp"

namespace plenthor::app {
namespace {

constexpr std::uint32_t kFlipAcross = 0x80000000;
constexpr std::uint32_t kFlipDown = 0x40000000;
constexpr std::uint32_t kFlipDiagonal = 0x20000000;
constexpr std::uint32_t kRotateHexagonal = 0x10000000;
constexpr std::uint32_t kGidBits = 0x0FFFFFFF;
constexpr std::uint8_t kOpaque = 255;

// One layer's tile in the cell being drawn.
struct Stroke {
  TileInSet tile;
  std::uint32_t flags = 0;
  const TiledLayer* layer = nullptr;
};

std::string CellPlace(const TiledLayer& layer, std::size_t column, std::size_t row) {
  return "layer '" + layer.name + "': cell (" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

// The cell's tiles, topmost first.
void GatherStrokes(const std::string& map_file, const TiledMap& map, TilesetShelf& tilesets, std::size_t column,
                   std::size_t row, std::vector<Stroke>& strokes) {
  strokes.clear();
  const std::size_t cell = row * static_cast<std::size_t>(map.width) + column;
  for (auto layer = map.drawn.rbegin(); layer != map.drawn.rend(); ++layer) {
    const std::uint32_t raw = layer->gids[cell];
    const std::uint32_t gid = raw & kGidBits;
    if (gid == 0) continue;
    if ((raw & kRotateHexagonal) != 0) {
      runtime::FailAbout(map_file, CellPlace(*layer, column, row) + " is rotated as a hexagonal map's cell; an "
                                                                    "orthogonal map's cells flip and turn by quarters only");
    }
    if ((raw & kFlipDiagonal) != 0 && map.tile_width != map.tile_height) {
      runtime::FailAbout(map_file, CellPlace(*layer, column, row) + " is rotated, which a cell of " +
                                       std::to_string(map.tile_width) + " x " + std::to_string(map.tile_height) +
                                       " pixels cannot be: its turned tile would not fit the cell");
    }
    strokes.push_back({tilesets.Find(gid, CellPlace(*layer, column, row)), raw, &*layer});
  }
}

}  // namespace

core::LevelPicture ComposeLayers(const std::string& map_file, const TiledMap& map, TilesetShelf& tilesets) {
  const std::size_t cell_width = static_cast<std::size_t>(map.tile_width);
  const std::size_t cell_height = static_cast<std::size_t>(map.tile_height);
  core::LevelPicture picture;
  picture.width = static_cast<std::size_t>(map.width) * cell_width;
  picture.height = static_cast<std::size_t>(map.height) * cell_height;
  picture.colours.resize(picture.width * picture.height);
  std::vector<bool> transparent(picture.colours.size(), false);
  bool any_transparent = false;
  std::vector<Stroke> strokes;
  for (std::size_t row = 0; row < static_cast<std::size_t>(map.height); ++row) {
    for (std::size_t column = 0; column < static_cast<std::size_t>(map.width); ++column) {
      GatherStrokes(map_file, map, tilesets, column, row, strokes);
      for (std::size_t y = 0; y < cell_height; ++y) {
        const std::size_t line = (row * cell_height + y) * picture.width + column * cell_width;
        for (std::size_t x = 0; x < cell_width; ++x) {
          bool shown = false;
          for (const Stroke& stroke : strokes) {
            // Tiled turns first (x and y trade places), then flips across and down.
            const std::size_t flipped_x = (stroke.flags & kFlipAcross) != 0 ? cell_width - 1 - x : x;
            const std::size_t flipped_y = (stroke.flags & kFlipDown) != 0 ? cell_height - 1 - y : y;
            const bool turned = (stroke.flags & kFlipDiagonal) != 0;
            const std::uint8_t* rgba =
                stroke.tile.image->Pixel(stroke.tile.local, turned ? flipped_y : flipped_x, turned ? flipped_x : flipped_y);
            const core::Rgb colour{rgba[0], rgba[1], rgba[2]};
            if (rgba[3] == 0 || (rgba[3] == kOpaque && stroke.tile.image->transparent_colour == colour)) continue;
            if (rgba[3] != kOpaque) {
              runtime::FailAbout(map_file, CellPlace(*stroke.layer, column, row) + ": its pixel (" + std::to_string(x) +
                                               ", " + std::to_string(y) + ") is partly transparent (alpha " +
                                               std::to_string(rgba[3]) +
                                               "), which the console cannot show: a pixel is opaque or fully transparent");
            }
            picture.colours[line + x] = colour;
            shown = true;
            break;
          }
          if (!shown) {
            transparent[line + x] = true;
            any_transparent = true;
          }
        }
      }
    }
  }
  if (!any_transparent) return picture;

  // Keeps the level's blank cells, 8 x 8 pixels that nothing draws, apart from drawn ones as well.
  const std::size_t cells_across = picture.width / core::kTileSide;
  picture.blank_cells.assign(cells_across * (picture.height / core::kTileSide), false);
  for (std::size_t cell = 0; cell < picture.blank_cells.size(); ++cell) {
    bool blank = true;
    const std::size_t top = cell / cells_across * core::kTileSide;
    const std::size_t left = cell % cells_across * core::kTileSide;
    for (std::size_t y = 0; blank && y < core::kTileSide; ++y) {
      for (std::size_t x = 0; blank && x < core::kTileSide; ++x) blank = transparent[(top + y) * picture.width + left + x];
    }
    picture.blank_cells[cell] = blank;
  }
  picture.transparent = std::move(transparent);
  return picture;
}

}  // namespace plenthor::app
