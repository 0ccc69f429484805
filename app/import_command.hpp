// Import: a picture or a Tiled map becomes an export set (.til, .map, .pal) that encode takes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/message_sink.hpp"
#include "core/console_system.hpp"

namespace plenthor::app {

struct ImportRequest {
  std::string source;     // a .png picture, or a .tmx or .tmj Tiled map
  // Empty: the source's name less its extension. A folder (ending in a separator, "." or ".."):
  // that name in the folder. A name ending in .til, .map or .pal: that name less it.
  std::string base_path;
  bool flips = true;      // mirror images of a tile reuse it with flip bits
  std::vector<std::string> layers;  // a Tiled map's tile layers to draw; empty: every shown one
  std::string tiles_file;    // an earlier set's .til to start from; empty: none
  std::string palette_file;  // an earlier set's .pal to keep; empty: none
  bool no_new_tiles = false;  // refuse a level that needs a tile not in `tiles_file`
  core::ConsoleSystem system = core::kMasterSystem;  // whose colours the level has and the .pal holds
  core::ColourValue background = 0;  // the system's colour value of transparent pixels, empty cells and padding
};

// Whether `name` is a source import reads, by its extension in any case: .png, .tmx or .tmj.
bool IsImportSource(const std::string& name);

// The source's name less its extension: where the set goes when no base path is given.
std::string ImportBasePath(const std::string& source);

// The base path the set is written to, from the request's base path as described there.
std::string ImportOutputBase(const ImportRequest& request);

// Refuses, before reading anything, an earlier set's file of the wrong kind and an output that is
// an input. Reads and checks the whole source; only then writes the three files, all or none, and
// adds one line of counts (after a warning line when the tiles reach past what a game usually has
// room for, and a line for each side padded with background tiles). Every failure names its file
// and the place in it.
void ImportExportSet(const ImportRequest& request, common::MessageSink& messages);

}  // namespace plenthor::app
