// The names of an export set's files, every one formed from the set's base path in one place.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace plenthor::app {

// The extensions of the tile editor's three files, any one of which locates the set.
inline constexpr std::array<std::string_view, 3> kExportExtensions = {"til", "map", "pal"};

struct ExportSetNames {
  // `base_path` is a file of the set less its extension and the dot before it.
  explicit ExportSetNames(const std::string& base_path);

  // Every file the set is made from or holds: the sources import reads for this base path, the
  // tile editor's three files and everything encode writes. No command writes over one of them.
  std::vector<std::string> SetFiles() const;

  std::string source_picture;  // what import makes the set from: a picture or a Tiled map
  std::string source_tmx;
  std::string source_tmj;
  std::string tile_file;       // the tile editor's hex text: tiles, map and palette
  std::string map_file;
  std::string palette_file;
  std::string tile_listing;    // what encode writes: the tile stream, the unique groups, the group index
  std::string group_listing;
  std::string index_listing;
  std::string c_header;        // and when asked: the counts and arrays for C and for assemblers, the palette
  std::string asm_header;
  std::string palette_listing;
  std::string preview_picture;  // the default outputs of preview and rom: the Master System's ROM, the Game Gear's
  std::string rom;
  std::string game_gear_rom;
};

// Raises "The output file is the input file: OUTPUT" when `output` reaches a file of the set (by
// name, through a link or, where names ignore case, in another case): before anything is read.
void RequireNoSetFile(const ExportSetNames& names, const std::string& output);

}  // namespace plenthor::app
