// What encode writes beside the three listings when asked: the headers with the set's counts and
// arrays, and the palette as a listing; and the section the listings' bytes go to.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/export_set_names.hpp"
#include "app/map_data_command.hpp"
#include "app/tile_data_command.hpp"
#include "core/console_palette.hpp"
#include "core/console_system.hpp"
#include "core/listing_writer.hpp"
#include "runtime/replacing_output.hpp"

namespace plenthor::app {

// The window asks for none of these.
struct EncodeExtras {
  bool header = false;           // BASE.h for C and sdas, BASE.inc for the assemblers
  bool palette_listing = false;  // BASE.cpal
  std::string section;           // empty: the listings' bytes go where their syntax puts them
  core::ConsoleSystem system = core::kMasterSystem;  // how the .pal writes a colour, and the listing a byte or two
};

// Raises the refusal of a name that is no section name (the empty one included).
void RequireSectionName(const std::string& section);
// Raises the refusal of a section the syntax cannot place: a syntax without sections, or a name
// that is no section name. No section (the empty name) is always taken.
void RequireSectionPlace(core::ListingSyntax syntax, const std::string& section);

// The files the extras add to the set's outputs.
std::vector<std::string> ExtraOutputs(const EncodeExtras& extras, core::ListingSyntax syntax,
                                      const ExportSetNames& names);

// The colours as the console's colour memory takes them: one byte a colour on the Master System,
// on the Game Gear two, the word $0BGR low byte first.
std::vector<std::uint8_t> PaletteBytes(const core::PaletteFile& palette,
                                       const core::ConsoleSystem& system = core::kMasterSystem);

// What an encode computed before writing: each part is missing when its file was.
struct EncodedSet {
  const CompressedTiles* tiles = nullptr;
  const MapListings* map = nullptr;
  const std::vector<std::uint8_t>* palette = nullptr;
};

// Adds the palette listing (when there are colours) and the headers the extras ask for to `outputs`.
void WriteExtras(runtime::ReplacingOutputs& outputs, const ExportSetNames& names, const std::string& label,
                 const EncodeExtras& extras, const core::ListingForm& form, const EncodedSet& set);

}  // namespace plenthor::app
