// Tiled's JSON forms (.tmj maps, .tsj tilesets) through nlohmann::json. A fault in the JSON text is
// placed by its byte; a missing or mistyped member is named by its path instead.
#include <nlohmann/json.hpp>

#include "app/tiled_map_model.hpp"

namespace plenthor::app {
namespace {

using Json = nlohmann::json;

Json Parse(std::string_view text) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& error) {
    // nlohmann's message starts with its own error id; the part after it says what was wrong.
    std::string message = error.what();
    const std::size_t reason = message.find("parse error");
    if (reason != std::string::npos) message = message.substr(reason);
    FailInTiledText("JSON: " + message, error.byte);
  } catch (const Json::exception& error) {
    // A number too large for any type is reported as out of range, without an offset.
    std::string message = error.what();
    const std::size_t reason = message.find("] ");
    if (reason != std::string::npos) message = message.substr(reason + 2);
    FailInTiledText("JSON: " + message);
  }
}

const Json& Member(const Json& object, const std::string& key, const std::string& where) {
  if (!object.is_object() || !object.contains(key)) FailInTiledText(where + " has no \"" + key + "\"");
  return object[key];
}

int Number(const Json& object, const std::string& key, const std::string& where, std::optional<int> fallback = std::nullopt) {
  if (fallback && (!object.is_object() || !object.contains(key))) return *fallback;
  const Json& value = Member(object, key, where);
  if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > INT32_MAX) {
    FailInTiledText(where + ": \"" + key + "\" is no whole number");
  }
  return value.get<int>();
}

std::string Text(const Json& object, const std::string& key, const std::string& where, const std::string& fallback = "") {
  if (!object.is_object() || !object.contains(key)) return fallback;
  const Json& value = object[key];
  if (!value.is_string()) FailInTiledText(where + ": \"" + key + "\" is no string");
  return value.get<std::string>();
}

void ReadTilesetMembers(const Json& object, const std::string& where, TiledTileset& tileset) {
  tileset.tile_width = Number(object, "tilewidth", where);
  tileset.tile_height = Number(object, "tileheight", where);
  tileset.margin = Number(object, "margin", where, 0);
  tileset.spacing = Number(object, "spacing", where, 0);
  tileset.image = Text(object, "image", where);
  const std::string key = Text(object, "transparentcolor", where);
  if (!key.empty()) tileset.transparent_colour = ParseColourKey(key);
}

TiledLayer ReadLayer(const Json& object, const std::string& name) {
  const std::string where = "layer '" + name + "'";
  TiledLayer layer;
  layer.name = name;
  layer.width = Number(object, "width", where);
  layer.height = Number(object, "height", where);
  if (object.contains("chunks")) FailInTiledText(where + " is stored in chunks, as an infinite map's");
  const std::size_t count = static_cast<std::size_t>(layer.width) * static_cast<std::size_t>(layer.height);
  const Json& data = Member(object, "data", where);
  if (data.is_array()) {
    for (const Json& gid : data) {
      if (!gid.is_number_integer() || gid.get<std::int64_t>() < 0 || gid.get<std::int64_t>() > UINT32_MAX) {
        FailInTiledText(where + ": data holds something that is no GID");
      }
      layer.gids.push_back(gid.get<std::uint32_t>());
    }
    if (layer.gids.size() != count) {
      FailInTiledText(where + ": the data holds " + std::to_string(layer.gids.size()) + " cells, not the layer's " +
                      std::to_string(count));
    }
    return layer;
  }
  if (!data.is_string()) FailInTiledText(where + ": \"data\" is neither an array nor a string");
  layer.gids = DecodeLayerData(data.get<std::string>(), Text(object, "encoding", where, "csv"),
                               Text(object, "compression", where), count, 0, name);
  return layer;
}

double Decimal(const Json& object, const std::string& key, const std::string& where, double fallback) {
  if (!object.contains(key)) return fallback;
  const Json& value = object[key];
  if (!value.is_number()) FailInTiledText(where + ": \"" + key + "\" is no number");
  return value.get<double>();
}

LayerLook Look(const Json& layer, bool group) {
  LayerLook look;
  look.name = Text(layer, "name", "a layer");
  look.group = group;
  const std::string where = (group ? "group layer '" : "layer '") + look.name + "'";
  if (layer.contains("visible")) {
    if (!layer["visible"].is_boolean()) FailInTiledText(where + ": \"visible\" is neither true nor false");
    look.visible = layer["visible"].get<bool>();
  }
  look.opacity = Decimal(layer, "opacity", where, 1);
  look.offset_x = Decimal(layer, "offsetx", where, 0);
  look.offset_y = Decimal(layer, "offsety", where, 0);
  return look;
}

// Layers in the order Tiled draws them, those inside group layers included.
void CollectLayers(const Json& layers, const LayerPath& path, const std::vector<std::string>& wanted, TiledMap& map) {
  if (!layers.is_array()) FailInTiledText("\"layers\" is no array");
  for (const Json& layer : layers) {
    const std::string type = Text(layer, "type", "a layer");
    if (type == "group") {
      CollectLayers(Member(layer, "layers", "a group layer"), Inside(path, Look(layer, true)), wanted, map);
    } else if (type == "tilelayer") {
      const LayerLook look = Look(layer, false);
      map.tile_layers.push_back(look.name);
      if (IsDrawn(look, path, wanted)) map.drawn.push_back(ReadLayer(layer, look.name));
    } else if (type == "objectgroup" || type == "imagelayer") {
      ++map.ignored_layers;
    }
  }
}

}  // namespace

TiledMap ParseTmj(std::string_view text, const std::string& file, const std::vector<std::string>& wanted) {
  const Json root = Parse(text);
  if (!root.is_object()) FailInTiledText("the JSON is no map object");
  const std::string where = "the map";
  TiledMap map;
  map.orientation = Text(root, "orientation", where);
  map.width = Number(root, "width", where);
  map.height = Number(root, "height", where);
  map.tile_width = Number(root, "tilewidth", where);
  map.tile_height = Number(root, "tileheight", where);
  map.infinite = root.contains("infinite") && root["infinite"].is_boolean() && root["infinite"].get<bool>();
  if (map.infinite || map.orientation != "orthogonal") return map;
  const Json& tilesets = Member(root, "tilesets", where);
  if (!tilesets.is_array()) FailInTiledText("\"tilesets\" is no array");
  for (const Json& object : tilesets) {
    TiledTileset tileset;
    const std::string tileset_where = "a tileset";
    const Json& first_gid = Member(object, "firstgid", tileset_where);
    if (!first_gid.is_number_integer() || first_gid.get<std::int64_t>() < 1 || first_gid.get<std::int64_t>() > INT32_MAX) {
      FailInTiledText(tileset_where + ": \"firstgid\" is no GID");
    }
    tileset.first_gid = first_gid.get<std::uint32_t>();
    tileset.source = Text(object, "source", tileset_where);
    tileset.defined_in = file;
    if (tileset.source.empty()) ReadTilesetMembers(object, "tileset '" + Text(object, "name", tileset_where) + "'", tileset);
    map.tilesets.push_back(tileset);
  }
  CollectLayers(Member(root, "layers", where), {}, wanted, map);
  return map;
}

void ParseTsj(std::string_view text, TiledTileset& tileset) {
  const Json root = Parse(text);
  ReadTilesetMembers(root, "the tileset", tileset);
}

}  // namespace plenthor::app
