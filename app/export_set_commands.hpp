// The main panel's Open and Encode commands on a Tile Studio export set (".til", ".map", ".pal").
#pragma once

#include <optional>
#include <string>

#include "app/encode_extras.hpp"
#include "app/map_data_command.hpp"
#include "common/message_sink.hpp"
#include "core/listing_syntax.hpp"

namespace plenthor::app {

// The main panel's field texts and the values Open keeps beside them.
struct MainPanel {
  std::string tile_file;
  std::string map_file;
  std::string palette_file;
  std::string label;
  std::string max_ram = kDefaultMaxRam;
  std::string base_path;
  std::string export_folder;
  core::ListingSyntax syntax = core::ListingSyntax::Wla;  // the listings' notation; the window keeps this one
};

// The export set `chosen_file` belongs to: its name less the last four characters, or nullopt when
// its last three characters are not "til", "map" or "pal".
std::optional<std::string> ExportSetBasePath(const std::string& chosen_file);

// Open with `chosen_file` picked: checks its extension, sets the base path and export folder,
// and fills the field of each export set file that exists, adding a line for each that does not.
// A name with an accepted extension that names no file raises an InOutError and changes nothing.
// Returns false when the extension was refused ("no dice").
bool OpenExportSet(const std::string& chosen_file, MainPanel& panel, common::MessageSink& messages);

// Which listings an Encode wrote.
struct EncodeOutcome {
  bool tiles_written = false;
  bool map_written = false;
};

// Encode: tile data compression, then map data compression, each on its field's file if it exists,
// then what `extras` asks for (the palette listing from the palette field's file, with a line and
// nothing written for it when there is none); every output is written only when all succeeded,
// and they replace the earlier ones together. Refused before anything is read or written: a label
// that makes no name in the chosen syntax (the empty label is one), a section the syntax cannot
// place, a field naming a device, and an output name that reaches one of the input files.
EncodeOutcome EncodeExportSet(const MainPanel& panel, common::MessageSink& messages, const EncodeExtras& extras = {});

}  // namespace plenthor::app
