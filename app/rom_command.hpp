// Rom: a cartridge image for the console that shows the level an export set's listings hold.
#pragma once

#include <string>

#include "common/message_sink.hpp"
#include "core/console_system.hpp"

namespace plenthor::app {

struct RomRequest {
  std::string base_path;    // names the listings, the palette file and the default ROM
  std::string output_file;  // empty: base path + ".sms", or ".gg" for the Game Gear
  // The map row at the top of the screen (of the Game Gear's window) as the user typed it: decimal
  // digits, however many.
  std::string first_row = "0";
  // The map column at the Game Gear's window's left, typed the same way; the Master System's
  // screen shows all 32 columns, so there it is 0.
  std::string first_column = "0";
  core::ConsoleSystem system = core::kMasterSystem;  // the console the ROM is for, whose .pal the set has
};

// Raise the refusal of a first row or column that is not decimal digits, naming it as typed; front
// ends check them while they take the request.
void RequireRowNumber(const std::string& first_row);
void RequireColumnNumber(const std::string& first_column);
// Raises the refusal of a first column other than 0 on the Master System, naming --system gg.
void RequireColumnShown(const std::string& first_column, const core::ConsoleSystem& system);

// Reads ".ctil", ".cmtl", ".cmp" and the palette as preview does (a Game Gear's .pal with --system
// gg), and writes the ROM: 32 KiB, or 48 KiB when the data needs it. Refused before anything is
// read: an output that is a file of the set. Refused with the sizes: a set that does not fit, more
// tiles than the viewer's video memory holds, groups that do not fit the console's RAM, and a
// first row or column past the last screenful.
void BuildExportSetRom(const RomRequest& request, common::MessageSink& messages);

}  // namespace plenthor::app
