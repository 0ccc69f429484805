// Tiled's XML forms (.tmx maps, .tsx tilesets) through rapidxml, parsed in a copy of the text so
// that every element still points at its place in the file for the faults' bytes.
#include <rapidxml/rapidxml.hpp>

#include <charconv>
#include <cstring>
#include <string_view>

#include "app/tiled_map_model.hpp"

namespace plenthor::app {
namespace {

using Node = rapidxml::xml_node<char>;

class XmlText {
 public:
  explicit XmlText(std::string_view text) : buffer_(text.begin(), text.end()) {
    buffer_.push_back('\0');
    try {
      document_.parse<rapidxml::parse_validate_closing_tags>(buffer_.data());
    } catch (const rapidxml::parse_error& error) {
      throw TiledFault{std::string("XML: ") + error.what(), ByteOf(error.where<char>())};
    }
  }
  XmlText(const XmlText&) = delete;
  XmlText& operator=(const XmlText&) = delete;

  std::size_t ByteOf(const char* place) const {
    if (place < buffer_.data() || place > buffer_.data() + buffer_.size()) return 0;
    return static_cast<std::size_t>(place - buffer_.data()) + 1;
  }
  std::size_t ByteOf(const Node& node) const { return ByteOf(node.name()) - (ByteOf(node.name()) > 1 ? 1 : 0); }

  const Node& Root(const char* name) const {
    const Node* root = document_.first_node();
    if (root == nullptr || std::string_view(root->name(), root->name_size()) != name) {
      throw TiledFault{std::string("the XML is no <") + name + "> document", root == nullptr ? 0 : ByteOf(*root)};
    }
    return *root;
  }

  std::optional<std::string> Text(const Node& node, const char* name) const {
    const rapidxml::xml_attribute<char>* attribute = node.first_attribute(name);
    if (attribute == nullptr) return std::nullopt;
    return std::string(attribute->value(), attribute->value_size());
  }

  // An attribute that must be a whole number; `fallback` when it may be missing.
  int Number(const Node& node, const char* name, std::optional<int> fallback = std::nullopt) const {
    const rapidxml::xml_attribute<char>* attribute = node.first_attribute(name);
    if (attribute == nullptr) {
      if (fallback) return *fallback;
      throw TiledFault{"<" + std::string(node.name(), node.name_size()) + "> has no " + name, ByteOf(node)};
    }
    int value = 0;
    const char* end = attribute->value() + attribute->value_size();
    const auto [stop, error] = std::from_chars(attribute->value(), end, value);
    if (error != std::errc() || stop != end || value < 0) {
      throw TiledFault{std::string(name) + "=\"" + std::string(attribute->value(), attribute->value_size()) +
                           "\" is no whole number",
                       ByteOf(attribute->value())};
    }
    return value;
  }

 private:
  std::vector<char> buffer_;
  rapidxml::xml_document<char> document_;
};

bool Named(const Node& node, std::string_view name) { return std::string_view(node.name(), node.name_size()) == name; }

void ReadTilesetAttributes(const XmlText& xml, const Node& node, TiledTileset& tileset) {
  tileset.tile_width = xml.Number(node, "tilewidth");
  tileset.tile_height = xml.Number(node, "tileheight");
  tileset.margin = xml.Number(node, "margin", 0);
  tileset.spacing = xml.Number(node, "spacing", 0);
  tileset.columns = xml.Number(node, "columns", 0);
  tileset.tile_count = xml.Number(node, "tilecount", 0);
  const Node* image = node.first_node("image");
  if (image != nullptr) {
    tileset.image = xml.Text(*image, "source").value_or("");
    tileset.transparent_colour = xml.Text(*image, "trans").has_value();
  }
}

std::vector<std::uint32_t> ReadTileElements(const XmlText& xml, const Node& data) {
  std::vector<std::uint32_t> gids;
  for (const Node* tile = data.first_node("tile"); tile != nullptr; tile = tile->next_sibling("tile")) {
    const std::optional<std::string> gid = xml.Text(*tile, "gid");
    std::uint32_t value = 0;
    if (gid && std::from_chars(gid->data(), gid->data() + gid->size(), value).ec != std::errc()) {
      throw TiledFault{"gid=\"" + *gid + "\" is no GID", xml.ByteOf(*tile)};
    }
    gids.push_back(value);
  }
  return gids;
}

TiledLayer ReadLayer(const XmlText& xml, const Node& node) {
  TiledLayer layer;
  layer.name = xml.Text(node, "name").value_or("");
  layer.width = xml.Number(node, "width");
  layer.height = xml.Number(node, "height");
  const Node* data = node.first_node("data");
  if (data == nullptr) throw TiledFault{"layer '" + layer.name + "' has no <data>", xml.ByteOf(node)};
  if (data->first_node("chunk") != nullptr) {
    throw TiledFault{"layer '" + layer.name + "' is stored in chunks, as an infinite map's", xml.ByteOf(*data)};
  }
  const std::size_t count = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
  const std::optional<std::string> encoding = xml.Text(*data, "encoding");
  if (!encoding) {
    layer.gids = ReadTileElements(xml, *data);
    if (layer.gids.size() != count) {
      throw TiledFault{"layer '" + layer.name + "' holds " + std::to_string(layer.gids.size()) +
                           " <tile> elements, not " + std::to_string(count),
                       xml.ByteOf(*data)};
    }
    return layer;
  }
  const std::string_view text(data->value(), data->value_size());
  layer.gids = DecodeLayerData(text, *encoding, xml.Text(*data, "compression").value_or(""), count,
                               text.empty() ? xml.ByteOf(*data) : xml.ByteOf(data->value()), layer.name);
  return layer;
}

// Tile layers in the order Tiled draws them, those inside group layers included.
void CollectLayers(const XmlText& xml, const Node& parent, const std::string& wanted, TiledMap& map) {
  for (const Node* node = parent.first_node(); node != nullptr; node = node->next_sibling()) {
    if (Named(*node, "group")) {
      CollectLayers(xml, *node, wanted, map);
    } else if (Named(*node, "layer")) {
      const std::string name = xml.Text(*node, "name").value_or("");
      map.tile_layers.push_back(name);
      if (!map.layer && (wanted.empty() || wanted == name)) map.layer = ReadLayer(xml, *node);
    }
  }
}

}  // namespace

TiledMap ParseTmx(std::string_view text, const std::string& file, const std::string& layer) {
  const XmlText xml(text);
  const Node& root = xml.Root("map");
  TiledMap map;
  map.orientation = xml.Text(root, "orientation").value_or("");
  map.width = xml.Number(root, "width");
  map.height = xml.Number(root, "height");
  map.tile_width = xml.Number(root, "tilewidth");
  map.tile_height = xml.Number(root, "tileheight");
  map.infinite = xml.Number(root, "infinite", 0) != 0;
  if (map.infinite || map.orientation != "orthogonal") return map;
  for (const Node* node = root.first_node("tileset"); node != nullptr; node = node->next_sibling("tileset")) {
    TiledTileset tileset;
    tileset.first_gid = static_cast<std::uint32_t>(xml.Number(*node, "firstgid"));
    tileset.source = xml.Text(*node, "source").value_or("");
    tileset.defined_in = file;
    if (tileset.source.empty()) ReadTilesetAttributes(xml, *node, tileset);
    map.tilesets.push_back(tileset);
  }
  CollectLayers(xml, root, layer, map);
  return map;
}

void ParseTsx(std::string_view text, TiledTileset& tileset) {
  const XmlText xml(text);
  ReadTilesetAttributes(xml, xml.Root("tileset"), tileset);
}

}  // namespace plenthor::app
