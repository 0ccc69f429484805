// Rom: a cartridge image for the console that shows the level an export set's listings hold.
#pragma once

#include <cstddef>
#include <string>

#include "common/message_sink.hpp"

namespace plenthor::app {

struct RomRequest {
  std::string base_path;    // names the listings, the palette file and the default ROM
  std::string output_file;  // empty: base path + ".sms"
  std::size_t first_row = 0;  // the map row at the top of the screen
};

// Reads ".ctil", ".cmtl", ".cmp" and the palette as preview does, and writes the ROM: 32 KiB, or
// 48 KiB when the data needs it. A set that does not fit, whose groups do not fit the console's
// RAM, or a first row past the last screenful is an error that gives the sizes.
void BuildExportSetRom(const RomRequest& request, common::MessageSink& messages);

}  // namespace plenthor::app
