// Preview: the listings that encode wrote, read back, decoded and drawn as the console shows the map.
#pragma once

#include <string>

#include "common/message_sink.hpp"
#include "core/console_system.hpp"

namespace plenthor::app {

struct PreviewRequest {
  std::string base_path;     // names the listings, the set's palette file and the default picture
  std::string palette_file;  // empty: base path + ".pal", drawn in grey ramps when it is missing
  std::string output_file;   // empty: base path + ".preview.png"
  bool groups = false;       // also the groups picture, and a line for each rarely used group
  core::ConsoleSystem system = core::kMasterSystem;  // how the palette file writes a colour
};

// The picture the request writes: its output file, or the set's picture name.
std::string PictureFile(const PreviewRequest& request);
// `picture_file` with "-groups" before its ".png" (any case), or at its end when it has none.
std::string GroupsPictureName(const std::string& picture_file);

// Reads ".ctil", ".cmtl" and ".cmp" of the set and the palette, writes the picture and, when asked,
// the groups picture, and adds a line for each picture and for what was drawn in place of missing
// data. Every failure names its file: a missing listing, a listing that does not parse or decode
// (with the offset of the fault), a palette that does not parse, a file that cannot be read or written.
void PreviewExportSet(const PreviewRequest& request, common::MessageSink& messages);

}  // namespace plenthor::app
