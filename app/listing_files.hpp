// The listings and the palette of an export set read back from their files, for the commands that
// start from what encode wrote (preview, rom). Every failure names its file; a fault in a listing
// also its offset, one in a palette's hex text its byte.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/export_set_names.hpp"
#include "core/console_palette.hpp"
#include "core/listing_reader.hpp"
#include "core/plane_rle_decoder.hpp"

namespace plenthor::app {

// The whole file as text.
std::string ReadFileText(const std::string& name);

// The three listings of a set as they are written, in any syntax encode writes, before decoding.
struct SetListings {
  core::ListedBytes tiles;
  core::ListedBytes groups;
  core::ListedBytes index;
};

// Where a set's colours come from, and a limit of the reading command's own on the index.
struct ListedSetReading {
  std::string palette_file;  // empty: the set's own palette file, which may be missing; a named one must be there
  core::ConsoleSystem system = core::kMasterSystem;  // how the palette file writes a colour
  // Run on the index listing before anything is decoded, when set.
  std::function<void(const std::string& index_listing, const core::ListedBytes& index)> check_index;
};

// A set's listings decoded and checked against each other (the streams decode, the groups are
// whole, every index names one of them), and its palette.
struct ListedSet {
  SetListings listings;
  std::vector<std::uint8_t> tiles;           // planar rows
  std::vector<std::uint16_t> unique_groups;  // 16 entries per group
  std::string palette_file;                  // the palette read, or the set's own that is missing
  std::optional<core::PaletteFile> palette;  // nullopt: the set's own palette file is missing
  std::size_t UniqueGroupCount() const;
  const std::vector<std::uint8_t>& GroupIndex() const { return listings.index.values; }
};

// Reads the three listings, runs the index check, decodes them, then reads the palette; each fault
// has one message, whichever command reads the set. A missing listing is "listing not found; run
// encode on the export set first", an index without a value "no group index"; a listing or palette
// that is a device is refused as one.
ListedSet ReadListedSet(const ExportSetNames& names, const ListedSetReading& reading = {});

// A group's index as the listings and the lines show it: "$" and two hex digits.
std::string GroupIndexText(std::size_t index);

// A palette file's colours, in the system's form; a fault in its text is named by its byte, counted from 1.
core::PaletteFile ReadPaletteFile(const std::string& name, const core::ConsoleSystem& system = core::kMasterSystem);

}  // namespace plenthor::app
