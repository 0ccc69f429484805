// Tiled maps of several layers: which are drawn and in which order, how they show through each
// other, and the layers a level cannot hold, in both of Tiled's formats.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/tiled_reading.hpp"
#include "tests/support/tiled_map_fixture.hpp"

namespace plenthor::app {
namespace {

using testing::AsTmj;
using testing::AsTmx;
using testing::Bytes;
using testing::Files;
using testing::LayerSpec;
using testing::MapSpec;

constexpr core::Rgb kRed{255, 0, 0};
constexpr core::Rgb kGreen{0, 255, 0};
constexpr core::Rgb kBlue{0, 0, 255};
constexpr core::Rgb kWhite{255, 255, 255};

// GID 1 red; GID 2 green on its left half, alpha 0 on its right; GID 3 the colour key (magenta) on
// its top half, blue below; GID 4 white.
std::vector<std::uint8_t> LayerTiles() {
  // The image is four tiles of 8 x 8 side by side, so x / 8 picks the tile and tile n has GID n +
  // 1.
  return testing::RgbaPng(32, 8, [](std::size_t x, std::size_t y) -> std::array<std::uint8_t, 4> {
    switch (x / 8) {
      case 0: return {255, 0, 0, 255};
      // The see-through half keeps the same green, so only its alpha can make it vanish.
      case 1: return x % 8 < 4 ? std::array<std::uint8_t, 4>{0, 255, 0, 255} : std::array<std::uint8_t, 4>{0, 255, 0, 0};
      // The magenta half is fully opaque, so it shows the layer below only if the tileset's colour
      // key is applied.
      case 2: return y < 4 ? std::array<std::uint8_t, 4>{255, 0, 255, 255} : std::array<std::uint8_t, 4>{0, 0, 255, 255};
      default: return {255, 255, 255, 255};
    }
  });
}

// Four cells in a row; bottom layer first.
MapSpec Composed() {
  MapSpec map{4, 1, 8, 8, {{1, "", "tiles.png", 8, 8, 0, 0, "ff00ff"}}, {}};
  // Cell 0 stacks GID 2 on 1, cell 1 stacks 3 on 1, cell 2 has 4 from the group over 1, and cell 3
  // has 2 over nothing. The hidden layers would paint white if they were drawn by mistake. Tests
  // below change layers by index (1 fringe, 2 hidden, 4 roof, 5 attic), so this order must not
  // change without them.
  map.layers = {testing::TileLayer("ground", {1, 1, 1, 0}),
                testing::TileLayer("fringe", {2, 3, 0, 2}),
                testing::TileLayer("hidden", {4, 4, 4, 4}, false),
                testing::EmptyLayer("objectgroup", "things"),
                testing::GroupLayer("roof", {testing::TileLayer("over", {0, 0, 4, 0})}),
                testing::GroupLayer("attic", {testing::TileLayer("deep", {0, 0, 0, 4})}, false),
                testing::EmptyLayer("imagelayer", "sky")};
  return map;
}

using Expected = std::function<std::optional<core::Rgb>(std::size_t cell, std::size_t x, std::size_t y)>;

// Compares each pixel with what `expected` gives for its cell and its place within the cell; no
// value means transparent. The sizes are asserted first because the pixel lookups below depend on
// them.
void ExpectPicture(const TiledMapPicture& read, const Expected& expected) {
  const core::LevelPicture& picture = read.picture;
  ASSERT_EQ(picture.width, 32u);
  ASSERT_EQ(picture.height, 8u);
  EXPECT_EQ(read.ignored_layers, 2u) << "the object layer and the image layer";
  for (std::size_t cell = 0; cell < 4; ++cell) {
    // A cell counts as blank only when all its 64 pixels are transparent, so the half-empty cell 3
    // of the first test does not.
    bool blank = true;
    for (std::size_t y = 0; y < 8; ++y) {
      for (std::size_t x = 0; x < 8; ++x) {
        const std::optional<core::Rgb> want = expected(cell, x, y);
        blank = blank && !want;
        ASSERT_EQ(testing::TransparentAt(picture, cell * 8 + x, y), !want) << "cell " << cell << " (" << x << ", " << y << ")";
        if (want) {
          ASSERT_EQ(testing::At(picture, cell * 8 + x, y), *want) << "cell " << cell << " (" << x << ", " << y << ")";
        }
      }
    }
    // An empty `blank_cells` is accepted as meaning that no cell is blank, so it must be checked
    // before it is indexed.
    ASSERT_EQ(!picture.blank_cells.empty() && picture.blank_cells[cell], blank) << "cell " << cell;
  }
}

// The image lies beside the map under the name that Composed() gives its tileset.
Files WithMap(const std::string& name, const std::string& text) {
  return {{name, Bytes(text)}, {"tiles.png", LayerTiles()}};
}

// Each format pairs a file name with the writer that turns a MapSpec into its text, so one spec
// tests both readers.
const struct {
  const char* name;
  std::string file;
  std::function<std::string(const MapSpec&)> write;
} kFormats[] = {{"tmx", "m.tmx", AsTmx}, {"tmj", "m.tmj", AsTmj}};

TEST(TiledLayersTest, EveryShownTileLayerIsDrawnInTiledsOrder) {
  // The colour key and alpha 0 let the layer below show; hidden layers and those in a hidden group
  // are left out; the top layer inside a group covers the rest.
  const Expected expected = [](std::size_t cell, std::size_t x, std::size_t y) -> std::optional<core::Rgb> {
    switch (cell) {
      case 0: return x < 4 ? kGreen : kRed;
      case 1: return y < 4 ? kRed : kBlue;
      case 2: return kWhite;
      // The explicit optional gives both branches of the conditional a common type; a bare colour
      // and nullopt have none.
      default: return x < 4 ? std::optional(kGreen) : std::nullopt;
    }
  };
  for (const auto& format : kFormats) {
    SCOPED_TRACE(format.name);
    ExpectPicture(testing::ReadFrom(format.file, WithMap(format.file, format.write(Composed()))), expected);
  }
}

TEST(TiledLayersTest, NamedLayersAreDrawnAloneInTiledsOrderShownOrHidden) {
  const Expected expected = [](std::size_t cell, std::size_t x, std::size_t y) -> std::optional<core::Rgb> {
    // With the ground left out, the see-through parts of "fringe" have nothing beneath them. Cell
    // 2 is empty in both named layers and becomes blank. In cell 3 "deep" lies above "fringe" in
    // the map, so it is white throughout; following the order of the names would leave green on
    // the left half.
    switch (cell) {
      case 0: return x < 4 ? std::optional(kGreen) : std::nullopt;
      case 1: return y < 4 ? std::nullopt : std::optional(kBlue);
      case 2: return std::nullopt;
      default: return kWhite;
    }
  };
  for (const auto& format : kFormats) {
    SCOPED_TRACE(format.name);
    // Named top first: the map's order still decides what covers what.
    ExpectPicture(testing::ReadFrom(format.file, WithMap(format.file, format.write(Composed())), {"deep", "fringe"}),
                  expected);
  }
}

TEST(TiledLayersTest, LayersALevelCannotShowAreRefusedByName) {
  // Builds a fresh Composed() for each case, so one case's change cannot reach another.
  const auto with = [](const std::function<void(MapSpec&)>& change) {
    MapSpec map = Composed();
    change(map);
    return map;
  };
  // Shift and opacity matter only for layers that are drawn, so the faulty hidden layer passes
  // while nothing names it. Naming a hidden layer subjects it to the checks, and the groups around
  // it too: "deep" is refused for the opacity of "attic". In the case with every layer hidden, "b"
  // is itself shown, but its group is not.
  const struct {
    const char* name;
    MapSpec map;
    std::vector<std::string> layers;
    std::string text_start;  // empty: the map is read
  } cases[] = {
      {"shifted layer", with([](MapSpec& m) { m.layers[1].offset_x = 4; }), {},
       "layer 'fringe' is drawn shifted by (4, 0) pixels"},
      {"see-through layer", with([](MapSpec& m) { m.layers[1].opacity = 0.5; }), {}, "layer 'fringe' has opacity 0.5"},
      {"shifted group", with([](MapSpec& m) { m.layers[4].offset_y = -8; }), {},
       "group layer 'roof' is drawn shifted by (0, -8) pixels"},
      {"see-through layer in a group", with([](MapSpec& m) { m.layers[4].layers[0].opacity = 0.25; }), {},
       "layer 'over' has opacity 0.25"},
      {"hidden layer that is not drawn", with([](MapSpec& m) { m.layers[2].opacity = 0.5; }), {}, ""},
      {"layer not named", with([](MapSpec& m) { m.layers[1].offset_x = 4; }), {"ground"}, ""},
      {"named hidden layer", with([](MapSpec& m) { m.layers[2].offset_x = 1.5; }), {"hidden"},
       "layer 'hidden' is drawn shifted by (1.5, 0) pixels"},
      {"named layer in a see-through group", with([](MapSpec& m) { m.layers[5].opacity = 0; }), {"deep"},
       "group layer 'attic' has opacity 0"},
      {"every tile layer hidden",
       with([](MapSpec& m) { m.layers = {testing::TileLayer("a", {1, 1, 1, 1}, false), testing::GroupLayer("g", {testing::TileLayer("b", {1, 1, 1, 1})}, false)}; }),
       {}, "every tile layer of the map is hidden ('a', 'b')"},
      {"an image layer named", Composed(), {"fringe", "sky"}, "the map has no tile layer named 'sky' (its tile layers: "
                                                               "'ground', 'fringe', 'hidden', 'over', 'deep')"},
  };
  for (const auto& format : kFormats) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(format.name) + ": " + c.name);
      const Files files = WithMap(format.file, format.write(c.map));
      if (c.text_start.empty()) {
        EXPECT_NO_THROW(testing::ReadFrom(format.file, files, c.layers));
        continue;
      }
      const runtime::RuntimeError error = testing::ReadError(format.file, files, c.layers);
      EXPECT_EQ(error.file(), format.file);
      // rfind with position 0 can match only at the start, so this tests the beginning of the
      // message and allows further text after it.
      EXPECT_EQ(error.text().rfind(c.text_start, 0), 0u) << error.text();
    }
  }
}

std::string Repeated(const std::string& text, std::size_t times) {
  std::string repeated;
  for (std::size_t i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// `depth` groups, each inside the one before, around one tile layer.
std::string NestedTmx(std::size_t depth) {
  std::string text = R"(<map orientation="orthogonal" width="4" height="1" tilewidth="8" tileheight="8">)"
                     R"(<tileset firstgid="1" tilewidth="8" tileheight="8"><image source="tiles.png"/></tileset>)";
  // Groups are numbered from the outside in, so the group at depth 101 is 'g101', the name the
  // refusals give. A depth of 0 yields a plain map, which later cases build on.
  for (std::size_t i = 0; i < depth; ++i) text += "<group name=\"g" + std::to_string(i + 1) + "\">";
  text += R"(<layer name="ground" width="4" height="1"><data encoding="csv">1,2,3,4</data></layer>)";
  for (std::size_t i = 0; i < depth; ++i) text += "</group>";
  return text + "</map>";
}

std::string NestedTmj(std::size_t depth) {
  std::string text = R"({"orientation":"orthogonal","width":4,"height":1,"tilewidth":8,"tileheight":8,)"
                     R"("tilesets":[{"firstgid":1,"tilewidth":8,"tileheight":8,"image":"tiles.png"}],"layers":[)";
  for (std::size_t i = 0; i < depth; ++i) text += R"({"type":"group","name":"g)" + std::to_string(i + 1) + R"(","layers":[)";
  text += R"({"type":"tilelayer","name":"ground","width":4,"height":1,"data":[1,2,3,4]})";
  // Each "]}" closes one group's layer array and then the group; the final one closes the map's
  // own array and object.
  for (std::size_t i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

TEST(TiledLayersTest, GroupsNestedTooDeepAreRefusedNamingTheDepth) {
  // Depths 100 and 101 stand on either side of the group limit. At 100000 the formats differ: the
  // XML reader's limit of 256 elements strikes first, while the JSON text is parsed whole and
  // refused at group 101. The arrays go in at position 1, just after the map's opening brace, and
  // the properties go in front of the tileset.
  const struct {
    const char* name;
    std::string file;
    std::string text;
    std::string error;  // empty: the map is read
  } cases[] = {
      {"tmx, 100 deep", "m.tmx", NestedTmx(100), ""},
      {"tmj, 100 deep", "m.tmj", NestedTmj(100), ""},
      {"tmx, 101 deep", "m.tmx", NestedTmx(101),
       "group layer 'g101' lies 101 group layers deep; import follows them 100 deep at most"},
      {"tmj, 101 deep", "m.tmj", NestedTmj(101),
       "group layer 'g101' lies 101 group layers deep; import follows them 100 deep at most"},
      // Deep enough to overflow the stack if any step of the readers recursed without a bound.
      {"tmx, 100000 deep", "m.tmx", NestedTmx(100000), "XML: elements nest more than 256 deep"},
      {"tmj, 100000 deep", "m.tmj", NestedTmj(100000),
       "group layer 'g101' lies 101 group layers deep; import follows them 100 deep at most"},
      // Nesting in what import does not read: JSON is read and let go of without recursion.
      {"tmj, arrays 100000 deep in a member", "m.tmj",
       NestedTmj(0).insert(1, "\"editorsettings\":" + Repeated("[", 100000) + Repeated("]", 100000) + ","), ""},
      {"tmx, elements 100000 deep in a property", "m.tmx",
       NestedTmx(0).insert(NestedTmx(0).find("<tileset"), Repeated("<properties>", 100000) + Repeated("</properties>", 100000)),
       "XML: elements nest more than 256 deep"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Files files = WithMap(c.file, c.text);
    if (c.error.empty()) {
      // Pixel (31, 7) is the bottom right one of the last cell, which holds GID 4. White there
      // shows that the map was read and drawn to its end.
      EXPECT_EQ(testing::At(testing::ReadFrom(c.file, files).picture, 31, 7), kWhite);
      continue;
    }
    // Compares the whole message, so any change in its wording or in the depth it names fails
    // here.
    EXPECT_EQ(testing::ReadError(c.file, files).text(), c.error);
  }
}

}  // namespace
}  // namespace plenthor::app
