// Which of a map's tile layers import draws, decided alike for both of Tiled's formats: the console
// shows tiles in place and opaque, so a layer Tiled would shift or blend is refused, not redrawn.
#include <algorithm>
#include <charconv>

#include "app/tiled_map_model.hpp"

namespace plenthor::app {
namespace {

std::string Number(double value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof(text), value);
  return error == std::errc() ? std::string(text, end) : "?";
}

std::string Named(const LayerLook& layer) { return (layer.group ? "group layer '" : "layer '") + layer.name + "'"; }

void RefuseUnshowable(const LayerLook& layer) {
  if (layer.offset_x != 0 || layer.offset_y != 0) {
    FailInTiledText(Named(layer) + " is drawn shifted by (" + Number(layer.offset_x) + ", " + Number(layer.offset_y) +
                        ") pixels, which the console's map cannot show; set its offset to 0",
                    layer.byte);
  }
  if (layer.opacity < 1) {
    FailInTiledText(Named(layer) + " has opacity " + Number(layer.opacity) +
                        ", which the console cannot blend; set it to 1",
                    layer.byte);
  }
}

}  // namespace

bool IsDrawn(const LayerLook& layer, const LayerPath& path, const std::vector<std::string>& wanted) {
  const bool drawn = wanted.empty() ? path.visible && layer.visible
                                    : std::find(wanted.begin(), wanted.end(), layer.name) != wanted.end();
  if (!drawn) return false;
  for (const LayerLook& group : path.groups) RefuseUnshowable(group);
  RefuseUnshowable(layer);
  return true;
}

LayerPath Inside(const LayerPath& path, const LayerLook& group) {
  if (path.groups.size() >= static_cast<std::size_t>(kMaxGroupDepth)) {
    FailInTiledText(Named(group) + " lies " + std::to_string(path.groups.size() + 1) +
                        " group layers deep; import follows them " + std::to_string(kMaxGroupDepth) + " deep at most",
                    group.byte);
  }
  LayerPath inside = path;
  inside.groups.push_back(group);
  inside.visible = path.visible && group.visible;
  return inside;
}

}  // namespace plenthor::app
