// Maps and tilesets written as Tiled 1.8 writes them (CSV layer data in XML, arrays in JSON), and
// tileset images made from a function of the pixel's place.
#include "tests/support/tiled_map_fixture.hpp"

#include <map>
#include <sstream>

#include "tests/support/png_fixture.hpp"

namespace plenthor::testing {
namespace {

// Writes map and tileset descriptions out as XML or JSON text by joining strings, and draws the
// images that go with them. AsTmx and AsTmj emit the map's head, then its tilesets, then its
// layers, with XmlLayer and JsonLayer calling themselves for nested layers. The tileset helpers
// write a fragment without its outer frame, so the same text serves a tileset inside a map and one
// in a file of its own. The specs are only read, and GIDs go out as given, without a check against
// the tilesets or the map's size.
std::string Number(double value) {
  std::ostringstream text;
  // Stream formatting drops trailing zeros: 0.5 stays "0.5" and 2 stays "2", where std::to_string
  // would give "0.500000".
  text << value;
  return text.str();
}

// Nothing is escaped, so text must not hold quotes or other characters that XML or JSON treat
// specially.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Joined(const std::vector<std::uint32_t>& gids) {
  std::string text;
  // Appended piece by piece: "," + a temporary is taken for an overlapping copy by mingw's GCC
  // (-Wrestrict).
  for (std::size_t i = 0; i < gids.size(); ++i) {
    if (i != 0) text += ',';
    text += std::to_string(gids[i]);
  }
  return text;
}

// Continues a tileset tag the caller has opened: the text starts with a space, closes that tag
// with ">" and adds the image element. The caller must append "</tileset>".
std::string XmlTilesetAttributes(const TilesetSpec& tileset) {
  std::string text = " name=\"t\" tilewidth=\"" + std::to_string(tileset.tile_width) + "\" tileheight=\"" +
                     std::to_string(tileset.tile_height) + "\"";
  // Zero margin and spacing are left out here, while the JSON form always writes them.
  if (tileset.margin != 0) text += " margin=\"" + std::to_string(tileset.margin) + "\"";
  if (tileset.spacing != 0) text += " spacing=\"" + std::to_string(tileset.spacing) + "\"";
  text += "><image source=" + Quoted(tileset.image);
  if (!tileset.transparent.empty()) text += " trans=" + Quoted(tileset.transparent);
  return text + "/>";
}

// Has no braces and no leading comma, so callers can put their own members in front.
std::string JsonTilesetMembers(const TilesetSpec& tileset) {
  std::string text = "\"name\":\"t\",\"tilewidth\":" + std::to_string(tileset.tile_width) +
                     ",\"tileheight\":" + std::to_string(tileset.tile_height) +
                     ",\"margin\":" + std::to_string(tileset.margin) + ",\"spacing\":" + std::to_string(tileset.spacing) +
                     ",\"image\":" + Quoted(tileset.image);
  // The JSON colour carries a "#" that the XML trans attribute does without, so the spec holds the
  // bare digits.
  if (!tileset.transparent.empty()) text += ",\"transparentcolor\":\"#" + tileset.transparent + "\"";
  return text;
}

std::string XmlLayer(const LayerSpec& layer, const MapSpec& map) {
  static const std::map<std::string, std::string> kElements = {
      {"tilelayer", "layer"}, {"group", "group"}, {"objectgroup", "objectgroup"}, {"imagelayer", "imagelayer"}};
  // An unknown type throws std::out_of_range here; JsonLayer instead treats whatever is left over
  // as an image layer.
  const std::string element = kElements.at(layer.type);
  std::string text = "<" + element + " name=" + Quoted(layer.name);
  if (layer.type == "tilelayer") {
    // Tile layers take the map's size, so gids should hold width * height entries for a
    // well-formed map.
    text += " width=\"" + std::to_string(map.width) + "\" height=\"" + std::to_string(map.height) + "\"";
  }
  // Attributes are written only when they differ from visible, opacity 1 and offset 0, so a plain
  // layer also tests that a reader fills in those defaults.
  if (!layer.visible) text += " visible=\"0\"";
  if (layer.opacity != 1) text += " opacity=" + Quoted(Number(layer.opacity));
  if (layer.offset_x != 0) text += " offsetx=" + Quoted(Number(layer.offset_x));
  if (layer.offset_y != 0) text += " offsety=" + Quoted(Number(layer.offset_y));
  text += ">";
  if (layer.type == "tilelayer") text += "\n  <data encoding=\"csv\">\n" + Joined(layer.gids) + "\n</data>\n ";
  // Inner layers are written whatever the type, so only groups should have them. The map is passed
  // down because nested tile layers need its size too.
  for (const LayerSpec& inner : layer.layers) {
    text += "\n ";
    text += XmlLayer(inner, map);
  }
  return text + "</" + element + ">";
}

// Unlike the XML form, visible and opacity are always written; only zero offsets are left out.
std::string JsonLayer(const LayerSpec& layer, const MapSpec& map) {
  std::string text = "{\"type\":" + Quoted(layer.type) + ",\"name\":" + Quoted(layer.name) +
                     ",\"visible\":" + (layer.visible ? "true" : "false") + ",\"opacity\":" + Number(layer.opacity) +
                     ",\"x\":0,\"y\":0";
  if (layer.offset_x != 0) text += ",\"offsetx\":" + Number(layer.offset_x);
  if (layer.offset_y != 0) text += ",\"offsety\":" + Number(layer.offset_y);
  if (layer.type == "tilelayer") {
    text += ",\"width\":" + std::to_string(map.width) + ",\"height\":" + std::to_string(map.height) + ",\"data\":[" +
            Joined(layer.gids) + "]";
  } else if (layer.type == "group") {
    // Inner layers appear only for groups; on other types they are ignored.
    text += ",\"layers\":[";
    for (std::size_t i = 0; i < layer.layers.size(); ++i) {
      if (i != 0) text += ',';
      text += JsonLayer(layer.layers[i], map);
    }
    text += "]";
  } else if (layer.type == "objectgroup") {
    text += ",\"draworder\":\"topdown\",\"objects\":[]";
  } else {
    text += ",\"image\":\"\"";
  }
  return text + "}";
}

}  // namespace

// Leaves opacity, offsets and contents at the defaults of LayerSpec. Used directly, it makes
// object and image layers; the two helpers below add the contents to it.
LayerSpec EmptyLayer(const std::string& type, const std::string& name, bool visible) {
  LayerSpec layer;
  layer.type = type;
  layer.name = name;
  layer.visible = visible;
  return layer;
}

LayerSpec TileLayer(const std::string& name, std::vector<std::uint32_t> gids, bool visible) {
  LayerSpec layer = EmptyLayer("tilelayer", name, visible);
  layer.gids = std::move(gids);
  return layer;
}

LayerSpec GroupLayer(const std::string& name, std::vector<LayerSpec> layers, bool visible) {
  LayerSpec group = EmptyLayer("group", name, visible);
  group.layers = std::move(layers);
  return group;
}

std::string AsTmx(const MapSpec& map) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" tiledversion=\"1.8.2\" "
                     "orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" +
                     std::to_string(map.width) + "\" height=\"" + std::to_string(map.height) + "\" tilewidth=\"" +
                     std::to_string(map.tile_width) + "\" tileheight=\"" + std::to_string(map.tile_height) +
                     "\" infinite=\"0\">\n";
  for (const TilesetSpec& tileset : map.tilesets) {
    text += " <tileset firstgid=\"" + std::to_string(tileset.first_gid) + "\"";
    // An empty source puts the whole tileset in the map. Otherwise only the reference is written,
    // as in <tileset firstgid="1" source="a.tsx"/>, and the spec's other values must reach the
    // reader through a separate file.
    text += tileset.source.empty() ? XmlTilesetAttributes(tileset) + "</tileset>" : " source=" + Quoted(tileset.source) + "/>";
    text += "\n";
  }
  for (const LayerSpec& layer : map.layers) {
    text += ' ';
    text += XmlLayer(layer, map);
    text += '\n';
  }
  return text + "</map>\n";
}

std::string AsTmj(const MapSpec& map) {
  std::string text = "{\"type\":\"map\",\"version\":\"1.8\",\"tiledversion\":\"1.8.2\",\"orientation\":\"orthogonal\","
                     "\"renderorder\":\"right-down\",\"infinite\":false,\"width\":" +
                     std::to_string(map.width) + ",\"height\":" + std::to_string(map.height) +
                     ",\"tilewidth\":" + std::to_string(map.tile_width) +
                     ",\"tileheight\":" + std::to_string(map.tile_height) + ",\"tilesets\":[";
  for (std::size_t i = 0; i < map.tilesets.size(); ++i) {
    const TilesetSpec& tileset = map.tilesets[i];
    // One operand has to be a std::string, since two character pointers cannot be added.
    text += std::string(i == 0 ? "" : ",") + "{\"firstgid\":" + std::to_string(tileset.first_gid) + ",";
    text += tileset.source.empty() ? JsonTilesetMembers(tileset) : "\"source\":" + Quoted(tileset.source);
    text += "}";
  }
  text += "],\"layers\":[";
  for (std::size_t i = 0; i < map.layers.size(); ++i) {
    if (i != 0) text += ',';
    text += JsonLayer(map.layers[i], map);
  }
  return text + "]}";
}

// Has no firstgid, because that number belongs to the map that refers to the tileset. The source
// field is not used.
std::string AsTsx(const TilesetSpec& tileset) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tileset version=\"1.8\" tiledversion=\"1.8.2\"" +
         XmlTilesetAttributes(tileset) + "\n</tileset>\n";
}

std::string AsTsj(const TilesetSpec& tileset) {
  return "{\"type\":\"tileset\",\"version\":\"1.8\",\"tiledversion\":\"1.8.2\"," + JsonTilesetMembers(tileset) + "}";
}

// Calls pixel once for each place, left to right and top to bottom, which is the order EncodePng
// expects its samples in.
std::vector<std::uint8_t> RgbaPng(std::uint32_t width, std::uint32_t height,
                                  const std::function<std::array<std::uint8_t, 4>(std::size_t, std::size_t)>& pixel) {
  // Colour type 6 is RGBA, matching the four values pixel returns.
  PngFixture png{width, height, 6, {}, {}};
  for (std::size_t y = 0; y < height; ++y) {
    for (std::size_t x = 0; x < width; ++x) {
      const std::array<std::uint8_t, 4> rgba = pixel(x, y);
      png.samples.insert(png.samples.end(), rgba.begin(), rgba.end());
    }
  }
  return EncodePng(png);
}

// Red and green hold the position and blue the tag, so a decoded pixel tells where it came from
// and from which image. Positions wrap at 256: x = 300 gives 44, so places are unique only within
// 256 by 256 pixels.
std::array<std::uint8_t, 3> Place(std::size_t x, std::size_t y, std::uint8_t tag) {
  return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), tag};
}

std::vector<std::uint8_t> PlacesPng(std::uint32_t width, std::uint32_t height, std::uint8_t tag) {
  return RgbaPng(width, height, [tag](std::size_t x, std::size_t y) {
    const std::array<std::uint8_t, 3> rgb = Place(x, y, tag);
    // Full opacity, so no pixel counts as see-through because of its alpha.
    return std::array<std::uint8_t, 4>{rgb[0], rgb[1], rgb[2], 255};
  });
}

}  // namespace plenthor::testing
