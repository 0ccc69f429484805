// The listings and the palette of an export set read back from their files, for the commands that
// start from what encode wrote. Every failure names its file; a fault in a listing also its offset,
// one in a palette's hex text its byte.
#pragma once

#include <cstdint>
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
// A missing listing is "listing not found; run encode on the export set first", and an index
// without a value "no group index".
struct SetListings {
  core::ListedBytes tiles;
  core::ListedBytes groups;
  core::ListedBytes index;
};
SetListings ReadSetListings(const ExportSetNames& names);

// A set's listings decoded and checked against each other: the streams decode, the groups are
// whole, and every index names one of them.
struct ListedSet {
  SetListings listings;
  std::vector<std::uint8_t> tiles;           // planar rows
  std::vector<std::uint16_t> unique_groups;  // 16 entries per group
  std::size_t UniqueGroupCount() const;
  const std::vector<std::uint8_t>& GroupIndex() const { return listings.index.values; }
};
ListedSet DecodeListedSet(const ExportSetNames& names, SetListings listings);

// A group's index as the listings and the lines show it: "$" and two hex digits.
std::string GroupIndexText(std::size_t index);

// A palette file's colours, in the system's form; a fault in its text is named by its byte, counted from 1.
core::PaletteFile ReadPaletteFile(const std::string& name, const core::ConsoleSystem& system = core::kMasterSystem);
// The same for the set's own palette file, which may be missing (nullopt); a device is refused.
std::optional<core::PaletteFile> ReadPaletteIfPresent(const std::string& name,
                                                      const core::ConsoleSystem& system = core::kMasterSystem);

}  // namespace plenthor::app
