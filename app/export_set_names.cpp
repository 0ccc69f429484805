// The suffixes of the set's files, each spelled once.
#include "app/export_set_names.hpp"

namespace plenthor::app {

ExportSetNames::ExportSetNames(const std::string& base_path)
    : tile_file(base_path + ".til"),
      map_file(base_path + ".map"),
      palette_file(base_path + ".pal"),
      tile_listing(base_path + ".ctil"),
      group_listing(base_path + ".cmtl"),
      index_listing(base_path + ".cmp"),
      picture(base_path + ".png"),
      rom(base_path + ".sms") {}

}  // namespace plenthor::app
