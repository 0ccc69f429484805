// Rom: a cartridge image for the console that shows the level an export set's listings hold.
#pragma once

#include <string>

#include "common/message_sink.hpp"

namespace plenthor::app {

struct RomRequest {
  std::string base_path;    // names the listings, the palette file and the default ROM
  std::string output_file;  // empty: base path + ".sms"
  // The map row at the top of the screen as the user typed it: decimal digits, however many.
  std::string first_row = "0";
};

// Raises the refusal of a first row that is not decimal digits, naming it as typed; front ends
// check it while they take the request.
void RequireRowNumber(const std::string& first_row);

// Reads ".ctil", ".cmtl", ".cmp" and the palette as preview does, and writes the ROM: 32 KiB, or
// 48 KiB when the data needs it. Refused before anything is read: an output that is a file of the
// set. Refused with the sizes: a set that does not fit, more tiles than the viewer's video memory
// holds, groups that do not fit the console's RAM, and a first row past the last screenful.
void BuildExportSetRom(const RomRequest& request, common::MessageSink& messages);

}  // namespace plenthor::app
