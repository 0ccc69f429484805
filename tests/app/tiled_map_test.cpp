// Tiled maps in every layer storage and tileset form drawn cell by cell, and the faults each is
// refused for, with the file and place named.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/tiled_map.hpp"
#include "runtime/runtime_error.hpp"
#include "tests/app/tiled_reading.hpp"
#include "tests/support/packed_fixture.hpp"
#include "tests/support/png_fixture.hpp"

namespace plenthor::app {
namespace {

using testing::Base64;
using testing::Bytes;
using testing::Deflate;
using testing::Files;
using testing::GidBytes;

// These flags share the 32-bit cell value with the GID, so they have to be masked off before the
// value can select a tile.
constexpr std::uint32_t kAcross = 0x80000000;
constexpr std::uint32_t kDown = 0x40000000;
constexpr std::uint32_t kHexagonalTurn = 0x10000000;
// The map texts below state their height of 4 literally, and one refusal expects 128 cells (32 x
// 4), so changing this number means changing those too.
constexpr int kRows = 4;

// A 16 x 16 tileset of four tiles, each pixel a colour of its own tile and place.
core::Rgb TilesetPixel(std::size_t x, std::size_t y) {
  // Tiles count row by row in a grid two wide: pixel (9, 12) gives 1 * 2 + 1 = tile 3.
  const std::size_t tile = y / 8 * 2 + x / 8;
  // The ink is three pixels down the left edge and one beside the top, a shape that changes when
  // mirrored either way, so a missed or wrong flip shows. Tile 3 also has its two right columns
  // inked.
  const bool ink = (x % 8 == 0 && y % 8 < 3) || (x % 8 == 1 && y % 8 == 0) || (tile == 3 && x % 8 > 5);
  // Red is 0, 85, 170 or 255 by tile, which tells the tiles apart and just fits a byte.
  return ink ? core::Rgb{static_cast<std::uint8_t>(85 * (tile % 4)), 255, 0} : core::Rgb{0, 0, 170};
}

std::vector<std::uint8_t> TilesetPng() {
  testing::PngFixture png{16, 16, 2, {}, {}};
  for (std::size_t y = 0; y < 16; ++y) {
    for (std::size_t x = 0; x < 16; ++x) {
      const core::Rgb c = TilesetPixel(x, y);
      png.samples.insert(png.samples.end(), {c.red, c.green, c.blue});
    }
  }
  return testing::EncodePng(png);
}

// Fills the map with 128 cells whose tile, flips and gaps follow different cycles, so they meet in
// varied combinations. Cell 16 is flipped both ways (16 % 5 is 1, 16 % 7 is 2) and becomes
// 0xC0000001.
std::vector<std::uint32_t> Gids() {
  std::vector<std::uint32_t> gids;
  for (std::uint32_t cell = 0; cell < 32 * kRows; ++cell) {
    // Empty cells are settled before the flags are added, so they stay exactly 0. Cell 21 is one
    // that would otherwise also be flipped across.
    if (cell % 11 == 10) {
      gids.push_back(0);
      continue;
    }
    std::uint32_t gid = 1 + cell % 4;
    if (cell % 5 == 1) gid |= kAcross;
    if (cell % 7 == 2) gid |= kDown;
    gids.push_back(gid);
  }
  return gids;
}

std::string Csv(const std::vector<std::uint32_t>& gids) {
  std::string text = "\n";
  // Flagged cells are written as unsigned decimals: cell 1 is 0x80000002, or 2147483650, more than
  // a signed 32-bit number holds. No comma follows the last value.
  for (std::size_t i = 0; i < gids.size(); ++i) text += std::to_string(gids[i]) + (i + 1 < gids.size() ? "," : "\n");
  return text;
}

// The image path is relative; with the tileset at maps/t.tsx it leads to maps/art/tiles.png, where
// WithMap() puts the image.
const std::string kTsx =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="t" tilewidth="8" tileheight="8" tilecount="4" columns="2">
 <image source="art/tiles.png" width="16" height="16"/>
</tileset>
)";
const std::string kTsj =
    R"({"columns":2,"image":"art/tiles.png","imageheight":16,"imagewidth":16,"margin":0,"name":"t","spacing":0,"tilecount":4,"tileheight":8,"tilewidth":8,"type":"tileset"})";

// Wraps layer data and tilesets in a 32 x 4 map. Additional attributes come straight after a
// closing quote, so they need a leading space of their own. One refusal below expects a byte
// position inside this text, so lengthening anything ahead of the tileset moves it.
std::string Tmx(const std::string& data, const std::string& tileset, const std::string& map_attributes = "") {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width="32" height="4" tilewidth="8" tileheight="8" infinite="0")" +
         map_attributes + R"(>
)" + tileset + R"(
 <layer id="1" name="ground" width="32" height="4">
  )" + data + R"(
 </layer>
</map>
)";
}

const std::string kEmbedded =
    R"(<tileset firstgid="1" name="t" tilewidth="8" tileheight="8" tilecount="4" columns="2"><image source="art/tiles.png" width="16" height="16"/></tileset>)";

// The layer members are spliced in after a comma and before the closing brace, so they must be
// given without a comma at either end.
std::string Tmj(const std::string& layer_members, const std::string& tilesets) {
  return R"({"compressionlevel":-1,"height":4,"infinite":false,"layers":[{"height":4,"id":1,"name":"ground","opacity":1,"type":"tilelayer","visible":true,"width":32,"x":0,"y":0,)" +
         layer_members + R"(}],"nextlayerid":2,"nextobjectid":1,"orientation":"orthogonal","renderorder":"right-down","tiledversion":"1.8.2","tileheight":8,"tilesets":[)" +
         tilesets + R"(],"tilewidth":8,"type":"map","version":"1.8","width":32})";
}

const std::string kEmbeddedJson =
    R"({"columns":2,"firstgid":1,"image":"art/tiles.png","imageheight":16,"imagewidth":16,"margin":0,"name":"t","spacing":0,"tilecount":4,"tileheight":8,"tilewidth":8})";

std::string JsonArray(const std::vector<std::uint32_t>& gids) {
  std::string text = "[";
  for (std::size_t i = 0; i < gids.size(); ++i) {
    if (i != 0) text += ',';
    text += std::to_string(gids[i]);
  }
  return text + "]";
}

core::LevelPicture Read(const std::string& map_name, const Files& files) {
  return testing::ReadFrom(map_name, files).picture;
}

// Supplies the image and both external tilesets whether or not the map uses them. The map's own
// entry is set last.
Files WithMap(const std::string& name, const std::string& text) {
  Files files = {{"maps/art/tiles.png", TilesetPng()}, {"maps/t.tsx", Bytes(kTsx)}, {"maps/t.tsj", Bytes(kTsj)}};
  files[name] = Bytes(text);
  return files;
}

// Recomputes each pixel from Gids() and TilesetPixel() instead of comparing with a stored picture.
// The expected cells are fixed here, so a map whose GIDs differ must still draw the same tiles to
// pass.
void ExpectDrawn(const core::LevelPicture& picture) {
  ASSERT_EQ(picture.width, 256u);
  ASSERT_EQ(picture.height, 32u);
  const std::vector<std::uint32_t> gids = Gids();
  for (std::size_t cell = 0; cell < gids.size(); ++cell) {
    const std::uint32_t gid = gids[cell];
    ASSERT_EQ(picture.blank_cells[cell], gid == 0) << cell;
    // This is the cell's top left pixel in a picture 256 wide: cell 33 is column 1 of row 1, so 8
    // * 256 + 8 = 2056.
    ASSERT_EQ(picture.transparent[cell / 32 * 8 * 256 + cell % 32 * 8], gid == 0) << cell;
    // An empty cell has no tile, and subtracting 1 from its GID below would wrap around.
    if (gid == 0) continue;
    // The mask removes the flags, and the 1 is the tileset's first GID: 0xC0000001 gives tile 0.
    const std::size_t tile = (gid & 0xFFFF) - 1;
    for (std::size_t y = 0; y < 8; ++y) {
      for (std::size_t x = 0; x < 8; ++x) {
        // A flipped cell is read from the opposite side of its tile, so its column 0 shows the
        // tile's column 7. Rows work the same way below.
        const std::size_t from_x = (gid & kAcross) != 0 ? 7 - x : x;
        const std::size_t from_y = (gid & kDown) != 0 ? 7 - y : y;
        const core::Rgb want = TilesetPixel(tile % 2 * 8 + from_x, tile / 2 * 8 + from_y);
        ASSERT_EQ(picture.colours[(cell / 32 * 8 + y) * 256 + cell % 32 * 8 + x], want) << "cell " << cell;
      }
    }
  }
}

TEST(TiledMapTest, EveryLayerStorageAndTilesetFormDrawsTheSameCells) {
  const std::vector<std::uint32_t> gids = Gids();
  const std::string external = R"(<tileset firstgid="1" source="t.tsx"/>)";
  // The same cells go through each form, so a case that fails points to its storage or tileset
  // form rather than to the map. Deflate's last argument is false for the zlib cases and true for
  // the gzip one.
  const struct {
    const char* name;
    std::string file;
    std::string text;
  } cases[] = {
      {"tmx csv, embedded", "maps/m.tmx", Tmx(R"(<data encoding="csv">)" + Csv(gids) + "</data>", kEmbedded)},
      {"tmx csv, external tsx", "maps/m.tmx", Tmx(R"(<data encoding="csv">)" + Csv(gids) + "</data>", external)},
      {"tmx base64", "maps/m.tmx", Tmx(R"(<data encoding="base64">)" + Base64(GidBytes(gids)) + "</data>", kEmbedded)},
      {"tmx zlib", "maps/m.tmx",
       Tmx(R"(<data encoding="base64" compression="zlib">)" + Base64(Deflate(GidBytes(gids), false)) + "</data>", kEmbedded)},
      {"tmx gzip", "maps/m.tmx",
       Tmx(R"(<data encoding="base64" compression="gzip">)" + Base64(Deflate(GidBytes(gids), true)) + "</data>", kEmbedded)},
      {"tmj array, embedded", "maps/m.tmj", Tmj(R"("data":)" + JsonArray(gids), kEmbeddedJson)},
      {"tmj zlib, external tsj", "maps/m.tmj",
       Tmj(R"("compression":"zlib","encoding":"base64","data":")" + Base64(Deflate(GidBytes(gids), false)) + "\"",
           R"({"firstgid":1,"source":"t.tsj"})")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectDrawn(Read(c.file, WithMap(c.file, c.text)));
  }
}

TEST(TiledMapTest, SeveralTilesetsAreFoundByFirstGid) {
  // The same image twice: GIDs 1-4 and 11-14 draw the same tiles.
  std::vector<std::uint32_t> gids = Gids();
  // Changes every other cell, so neighbouring cells draw from different tilesets. Adding 10
  // touches only the low bits and leaves the flip flags as they were.
  for (std::size_t i = 0; i < gids.size(); i += 2) {
    // An empty cell must stay 0; with 10 added it would no longer be empty.
    if ((gids[i] & 0xFFFF) != 0) gids[i] += 10;
  }
  const std::string tilesets = kEmbedded + R"(<tileset firstgid="11" source="t.tsx"/>)";
  const core::LevelPicture picture = Read("maps/m.tmx", WithMap("maps/m.tmx", Tmx(R"(<data encoding="csv">)" + Csv(gids) + "</data>", tilesets)));
  ExpectDrawn(picture);
}

TEST(TiledMapTest, RefusalsNameTheFileAndThePlace) {
  std::vector<std::uint32_t> hexagonal = Gids();
  // Index 32 * 2 + 5 is column 5 of row 2, the cell (5, 2) named in the expected message.
  hexagonal[32 * 2 + 5] |= kHexagonalTurn;
  std::string unpadded = Base64(GidBytes(Gids()));
  // The 128 cells are 512 bytes, which leaves two over after groups of three, so the base64 text
  // ends in one "=". If a new map size ended without padding, the case below would lose its fault;
  // this stops the test first.
  ASSERT_EQ(unpadded.back(), '=');
  while (unpadded.back() == '=') unpadded.pop_back();
  std::vector<std::uint32_t> longer = Gids();
  longer.push_back(1);
  std::vector<std::uint32_t> past = Gids();
  // The single tileset holds GIDs 1 to 4, so 5 is the first one beyond it.
  past[7] = 5;
  std::vector<std::uint8_t> cut = Deflate(GidBytes(Gids()), false);
  cut.resize(cut.size() / 2);
  const std::string csv = R"(<data encoding="csv">)" + Csv(Gids()) + "</data>";
  // `extra` replaces or adds files next to the map, and `error_file` is the file to be blamed,
  // which may be the tileset or image instead of the map. `byte` counts from 1, with 0 meaning
  // that the position is not checked. In the JSON syntax case 14 is the second comma, and 195 is
  // where the tileset element begins after 194 bytes of prolog and map tag.
  const struct {
    const char* name;
    std::string file;
    std::string text;
    Files extra;
    std::string error_file;
    std::uint64_t byte;
    std::string text_start;
  } cases[] = {
      {"xml syntax", "maps/m.tmx", "<map><layer></map>", {}, "maps/m.tmx", 18, "XML: "},
      {"json syntax", "maps/m.tmj", "{\"width\": 32,,}", {}, "maps/m.tmj", 14, "JSON: parse error"},
      {"infinite", "maps/m.tmx", Tmx(csv, kEmbedded, "").replace(Tmx(csv, kEmbedded, "").find("infinite=\"0\""), 12, "infinite=\"1\""),
       {}, "maps/m.tmx", 0, "an infinite map cannot be imported"},
      {"isometric", "maps/m.tmx", Tmx(csv, kEmbedded).replace(Tmx(csv, kEmbedded).find("orthogonal"), 10, "isometric"), {},
       "maps/m.tmx", 0, "a map of orientation 'isometric' cannot be imported"},
      {"hexagonal turn", "maps/m.tmx", Tmx(R"(<data encoding="csv">)" + Csv(hexagonal) + "</data>", kEmbedded), {},
       "maps/m.tmx", 0, "layer 'ground': cell (5, 2) is rotated as a hexagonal map's cell"},
      {"tmx first GID 0", "maps/m.tmx", Tmx(csv, std::string(kEmbedded).replace(kEmbedded.find("firstgid=\"1\""), 12, "firstgid=\"0\"")),
       {}, "maps/m.tmx", 195, "firstgid=\"0\" is no GID"},
      {"tmj first GID 0", "maps/m.tmj", Tmj(R"("data":)" + JsonArray(Gids()), R"({"firstgid":0,"source":"t.tsj"})"), {},
       "maps/m.tmj", 0, "a tileset: \"firstgid\" is no GID"},
      {"base64 without its padding", "maps/m.tmx", Tmx(R"(<data encoding="base64">)" + unpadded + "</data>", kEmbedded),
       {}, "maps/m.tmx", 0, "layer 'ground': base64: the text ends in the middle of a group of four characters"},
      {"zlib longer than the layer", "maps/m.tmx",
       Tmx(R"(<data encoding="base64" compression="zlib">)" + Base64(Deflate(GidBytes(longer), false)) + "</data>", kEmbedded),
       {}, "maps/m.tmx", 0, "layer 'ground': the zlib data holds more than the layer's 128 cells"},
      {"gid past every tileset", "maps/m.tmx", Tmx(R"(<data encoding="csv">)" + Csv(past) + "</data>", kEmbedded), {},
       "maps/m.tmx", 0, "layer 'ground': cell (7, 0): GID 5 is past every tileset"},
      {"corrupt base64", "maps/m.tmx", Tmx(R"(<data encoding="base64">AAAA*AAA</data>)", kEmbedded), {}, "maps/m.tmx", 0,
       "layer 'ground': base64: a character outside the alphabet"},
      {"zlib cut short", "maps/m.tmx", Tmx(R"(<data encoding="base64" compression="zlib">)" + Base64(cut) + "</data>", kEmbedded),
       {}, "maps/m.tmx", 0, "layer 'ground': the zlib data is cut short"},
      {"not zlib at all", "maps/m.tmx", Tmx(R"(<data encoding="base64" compression="zlib">AAAAAAAA</data>)", kEmbedded), {},
       "maps/m.tmx", 0, "layer 'ground': corrupt zlib data"},
      {"zstd", "maps/m.tmx", Tmx(R"(<data encoding="base64" compression="zstd">AAAA</data>)", kEmbedded), {}, "maps/m.tmx", 0,
       "layer 'ground': zstd-compressed layer data is not supported"},
      {"missing tileset", "maps/m.tmx", Tmx(csv, R"(<tileset firstgid="1" source="gone.tsx"/>)"), {}, "maps/gone.tsx", 0,
       "File not found"},
      {"missing image", "maps/m.tmx", Tmx(csv, kEmbedded), {{"maps/art/tiles.png", {}}}, "maps/art/tiles.png", 0,
       "not a PNG file"},
      {"no such layer", "maps/m.tmx", Tmx(csv, kEmbedded), {}, "maps/m.tmx", 0,
       "the map has no tile layer named 'sky' (its tile layers: 'ground')"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Files files = WithMap(c.file, c.text);
    // Applied after WithMap(), so an extra entry wins over the default: the empty image replaces
    // the good one.
    for (const auto& [name, bytes] : c.extra) files[name] = bytes;
    try {
      // The layer request hangs on the case's name, so renaming "no such layer" would make it read
      // the map without asking for 'sky'.
      testing::ReadFrom(c.file, files, std::string(c.name) == "no such layer" ? std::vector<std::string>{"sky"}
                                                                               : std::vector<std::string>{});
      // Reached only when the read returns normally; without it, a fault that was accepted would
      // pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const runtime::RuntimeError& error) {
      EXPECT_EQ(error.file(), c.error_file);
      EXPECT_EQ(error.text().rfind(c.text_start, 0), 0u) << error.text();
      if (c.byte != 0) {
        EXPECT_EQ(error.byte(), c.byte);
      }
    }
  }
}

}  // namespace
}  // namespace plenthor::app
