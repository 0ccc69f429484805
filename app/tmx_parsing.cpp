// Tiled's XML forms (.tmx maps, .tsx tilesets) through rapidxml, parsed in a copy of the text so
// that every element still points at its place in the file for the faults' bytes.
#include <rapidxml/rapidxml.hpp>

#include <charconv>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "app/tiled_map_model.hpp"

namespace plenthor::app {
namespace {

using Node = rapidxml::xml_node<char>;

// Room for the map, kMaxGroupDepth groups and what a layer holds, with plenty to spare; far less
// than would fill the stack.
constexpr std::size_t kMaxXmlDepth = 256;

// rapidxml reads each level of elements one call deeper, so a deep enough nest would overflow the
// stack: the depth is counted first, over the same markup rapidxml reads.
void CheckNesting(std::string_view text) {
  std::size_t depth = 0;
  std::size_t at = 0;
  const auto skip_past = [&](std::string_view end) {
    const std::size_t found = text.find(end, at);
    at = found == std::string_view::npos ? text.size() : found + end.size();
  };
  while ((at = text.find('<', at)) != std::string_view::npos) {
    const std::string_view rest = text.substr(at);
    if (rest.starts_with("<?")) {
      skip_past("?>");
    } else if (rest.starts_with("<!--")) {
      at += 4;
      skip_past("-->");
    } else if (rest.starts_with("<![CDATA[")) {
      skip_past("]]>");
    } else if (rest.starts_with("<!")) {  // a document type, its internal subset in brackets
      int brackets = 0;
      while (++at < text.size() && (text[at] != '>' || brackets > 0)) brackets += text[at] == '[' ? 1 : text[at] == ']' ? -1 : 0;
      ++at;
    } else if (rest.starts_with("</")) {
      if (depth > 0) --depth;
      skip_past(">");
    } else {
      const std::size_t start = at;
      char quote = 0;
      for (++at; at < text.size() && (quote != 0 || text[at] != '>'); ++at) {
        if (quote != 0 && text[at] == quote) {
          quote = 0;
        } else if (quote == 0 && (text[at] == '"' || text[at] == '\'')) {
          quote = text[at];
        }
      }
      const bool empty = text[at - 1] == '/';
      ++at;
      if (!empty && ++depth > kMaxXmlDepth) {
        FailInTiledText("XML: elements nest more than " + std::to_string(kMaxXmlDepth) + " deep", start + 1);
      }
    }
  }
}

class XmlText {
 public:
  explicit XmlText(std::string_view text) : buffer_(text.begin(), text.end()) {
    CheckNesting(text);
    buffer_.push_back('\0');
    try {
      document_.parse<rapidxml::parse_validate_closing_tags>(buffer_.data());
    } catch (const rapidxml::parse_error& error) {
      FailInTiledText(std::string("XML: ") + error.what(), ByteOf(error.where<char>()));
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
      FailInTiledText(std::string("the XML is no <") + name + "> document", root == nullptr ? 0 : ByteOf(*root));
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
    return Parsed<int>(node, name, fallback, "whole number");
  }
  // An attribute that must be a number (Tiled writes opacities and offsets as decimals).
  double Decimal(const Node& node, const char* name, double fallback) const {
    return Parsed<double>(node, name, fallback, "number");
  }

 private:
  template <typename Value>
  Value Parsed(const Node& node, const char* name, std::optional<Value> fallback, const char* kind) const {
    const rapidxml::xml_attribute<char>* attribute = node.first_attribute(name);
    if (attribute == nullptr) {
      if (fallback) return *fallback;
      FailInTiledText("<" + std::string(node.name(), node.name_size()) + "> has no " + name, ByteOf(node));
    }
    Value value{};
    const char* end = attribute->value() + attribute->value_size();
    const auto [stop, error] = std::from_chars(attribute->value(), end, value);
    if (error != std::errc() || stop != end || (std::is_integral_v<Value> && value < 0)) {
      FailInTiledText(std::string(name) + "=\"" + std::string(attribute->value(), attribute->value_size()) +
                          "\" is no " + kind,
                      ByteOf(attribute->value()));
    }
    return value;
  }

  std::vector<char> buffer_;
  rapidxml::xml_document<char> document_;
};

bool Named(const Node& node, std::string_view name) { return std::string_view(node.name(), node.name_size()) == name; }

void ReadTilesetAttributes(const XmlText& xml, const Node& node, TiledTileset& tileset) {
  tileset.tile_width = xml.Number(node, "tilewidth");
  tileset.tile_height = xml.Number(node, "tileheight");
  tileset.margin = xml.Number(node, "margin", 0);
  tileset.spacing = xml.Number(node, "spacing", 0);
  const Node* image = node.first_node("image");
  if (image == nullptr) return;
  tileset.image = xml.Text(*image, "source").value_or("");
  if (const rapidxml::xml_attribute<char>* key = image->first_attribute("trans")) {
    try {
      tileset.transparent_colour = ParseColourKey(std::string_view(key->value(), key->value_size()));
    } catch (runtime::RuntimeError& fault) {
      fault.SetByteIfUnknown(xml.ByteOf(key->value()));
      throw;
    }
  }
}

std::vector<std::uint32_t> ReadTileElements(const XmlText& xml, const Node& data) {
  std::vector<std::uint32_t> gids;
  for (const Node* tile = data.first_node("tile"); tile != nullptr; tile = tile->next_sibling("tile")) {
    const std::optional<std::string> gid = xml.Text(*tile, "gid");
    std::uint32_t value = 0;
    if (gid && std::from_chars(gid->data(), gid->data() + gid->size(), value).ec != std::errc()) {
      FailInTiledText("gid=\"" + *gid + "\" is no GID", xml.ByteOf(*tile));
    }
    gids.push_back(value);
  }
  return gids;
}

TiledLayer ReadLayer(const XmlText& xml, const Node& node, const std::string& name) {
  TiledLayer layer;
  layer.name = name;
  layer.width = xml.Number(node, "width");
  layer.height = xml.Number(node, "height");
  const Node* data = node.first_node("data");
  if (data == nullptr) FailInTiledText("layer '" + layer.name + "' has no <data>", xml.ByteOf(node));
  if (data->first_node("chunk") != nullptr) {
    FailInTiledText("layer '" + layer.name + "' is stored in chunks, as an infinite map's", xml.ByteOf(*data));
  }
  const std::size_t count = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
  const std::optional<std::string> encoding = xml.Text(*data, "encoding");
  if (!encoding) {
    layer.gids = ReadTileElements(xml, *data);
    if (layer.gids.size() != count) {
      FailInTiledText("layer '" + layer.name + "' holds " + std::to_string(layer.gids.size()) +
                          " <tile> elements, not " + std::to_string(count),
                      xml.ByteOf(*data));
    }
    return layer;
  }
  const std::string_view text(data->value(), data->value_size());
  layer.gids = DecodeLayerData(text, *encoding, xml.Text(*data, "compression").value_or(""), count,
                               text.empty() ? xml.ByteOf(*data) : xml.ByteOf(data->value()), layer.name);
  return layer;
}

LayerLook Look(const XmlText& xml, const Node& node) {
  LayerLook look;
  look.name = xml.Text(node, "name").value_or("");
  look.group = Named(node, "group");
  look.visible = xml.Number(node, "visible", 1) != 0;
  look.opacity = xml.Decimal(node, "opacity", 1);
  look.offset_x = xml.Decimal(node, "offsetx", 0);
  look.offset_y = xml.Decimal(node, "offsety", 0);
  look.byte = xml.ByteOf(node);
  return look;
}

// Layers in the order Tiled draws them, those inside group layers included.
void CollectLayers(const XmlText& xml, const Node& parent, const LayerPath& path, const std::vector<std::string>& wanted,
                   TiledMap& map) {
  for (const Node* node = parent.first_node(); node != nullptr; node = node->next_sibling()) {
    if (Named(*node, "group")) {
      CollectLayers(xml, *node, Inside(path, Look(xml, *node)), wanted, map);
    } else if (Named(*node, "layer")) {
      const LayerLook look = Look(xml, *node);
      map.tile_layers.push_back(look.name);
      if (IsDrawn(look, path, wanted)) map.drawn.push_back(ReadLayer(xml, *node, look.name));
    } else if (Named(*node, "objectgroup") || Named(*node, "imagelayer")) {
      ++map.ignored_layers;
    }
  }
}

}  // namespace

TiledMap ParseTmx(std::string_view text, const std::string& file, const std::vector<std::string>& wanted) {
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
    const int first_gid = xml.Number(*node, "firstgid");
    if (first_gid < 1) FailInTiledText("firstgid=\"0\" is no GID; a tileset's first GID is 1 or more", xml.ByteOf(*node));
    tileset.first_gid = static_cast<std::uint32_t>(first_gid);
    tileset.source = xml.Text(*node, "source").value_or("");
    tileset.defined_in = file;
    if (tileset.source.empty()) ReadTilesetAttributes(xml, *node, tileset);
    map.tilesets.push_back(tileset);
  }
  CollectLayers(xml, root, {}, wanted, map);
  return map;
}

void ParseTsx(std::string_view text, TiledTileset& tileset) {
  const XmlText xml(text);
  ReadTilesetAttributes(xml, xml.Root("tileset"), tileset);
}

}  // namespace plenthor::app
