// The names of an export set's files, every one formed from the set's base path in one place.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace plenthor::app {

// The extensions of the tile editor's three files, any one of which locates the set.
inline constexpr std::array<std::string_view, 3> kExportExtensions = {"til", "map", "pal"};

struct ExportSetNames {
  // `base_path` is a file of the set less its extension and the dot before it.
  explicit ExportSetNames(const std::string& base_path);

  std::string tile_file;      // the tile editor's hex text: tiles, map and palette
  std::string map_file;
  std::string palette_file;
  std::string tile_listing;   // what encode writes: the tile stream, the unique groups, the group index
  std::string group_listing;
  std::string index_listing;
  std::string picture;        // the default outputs of preview and rom
  std::string rom;
};

}  // namespace plenthor::app
