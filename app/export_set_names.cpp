// The suffixes of the set's files, each spelled once.
#include "app/export_set_names.hpp"

#include "runtime/file_system.hpp"

namespace plenthor::app {

ExportSetNames::ExportSetNames(const std::string& base_path)
    : source_picture(base_path + ".png"),
      source_tmx(base_path + ".tmx"),
      source_tmj(base_path + ".tmj"),
      tile_file(base_path + ".til"),
      map_file(base_path + ".map"),
      palette_file(base_path + ".pal"),
      tile_listing(base_path + ".ctil"),
      group_listing(base_path + ".cmtl"),
      index_listing(base_path + ".cmp"),
      c_header(base_path + ".h"),
      asm_header(base_path + ".inc"),
      palette_listing(base_path + ".cpal"),
      preview_picture(base_path + ".preview.png"),
      rom(base_path + ".sms"),
      game_gear_rom(base_path + ".gg") {}

std::vector<std::string> ExportSetNames::SetFiles() const {
  return {source_picture, source_tmx,    source_tmj,    tile_file, map_file,   palette_file,
          tile_listing,   group_listing, index_listing, c_header,  asm_header, palette_listing};
}

void RequireNoSetFile(const ExportSetNames& names, const std::string& output) {
  for (const std::string& file : names.SetFiles()) runtime::RequireDistinctOutput(file, output);
}

}  // namespace plenthor::app
