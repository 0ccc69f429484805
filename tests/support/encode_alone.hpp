// Encode as the program runs it on a set of one half: the tile file alone, or the map file alone,
// in the main panel's fields, for the tests of that half.
#pragma once

#include <string>

#include "app/export_set_commands.hpp"
#include "common/message_sink.hpp"

namespace plenthor::testing {

// Encode with only the tile file: writes base_path + ".ctil"; the line for the missing map is dropped.
inline void EncodeTilesAlone(const std::string& tile_file, const std::string& label, const std::string& base_path) {
  app::MainPanel panel;
  panel.tile_file = tile_file;
  panel.label = label;
  panel.base_path = base_path;
  common::MessageLines missing_map;
  app::EncodeExportSet(panel, missing_map);
}

// Encode with only the map file: writes base_path + ".cmtl" and ".cmp". The map half's lines reach
// `messages`, also when Encode fails; the tile half's "No Tile Data", which comes first, does not.
inline void EncodeMapAlone(const std::string& map_file, const std::string& max_ram, const std::string& label,
                           const std::string& base_path, common::MessageSink& messages) {
  app::MainPanel panel;
  panel.map_file = map_file;
  panel.max_ram = max_ram;
  panel.label = label;
  panel.base_path = base_path;
  common::MessageLines lines;
  const auto pass_on = [&] {
    for (std::size_t i = 0; i < lines.lines().size(); ++i) {
      if (i > 0 || lines.lines()[i] != "No Tile Data") messages.Add(lines.lines()[i]);
    }
  };
  try {
    app::EncodeExportSet(panel, lines);
  } catch (...) {
    pass_on();
    throw;
  }
  pass_on();
}

}  // namespace plenthor::testing
