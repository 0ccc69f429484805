// Listings and palettes read back: a listing's fault is pointed at its offset in the text, counted
// from 0; a palette's, as in every hex text the user gives, at its byte, counted from 1.
#include "app/listing_files.hpp"

#include <functional>
#include <string_view>

#include "core/hex_digits.hpp"
#include "core/map_groups.hpp"
#include "core/planar_row.hpp"
#include "core/text_error.hpp"
#include "runtime/file_system.hpp"
#include "runtime/input_file.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::app {
namespace {

using ListingParser = std::function<core::ListedBytes(std::string_view text)>;

core::ListedBytes ReadListing(const std::string& name, const ListingParser& parse) {
  // A device is no missing listing: it is refused as what it is.
  runtime::RefuseDeviceInput(name);
  if (!runtime::FileExists(name)) runtime::FailAbout(name, "listing not found; run encode on the export set first");
  const std::string text = ReadFileText(name);
  try {
    return parse(text);
  } catch (const core::TextError& error) {
    runtime::FailAtOffset(name, error.offset(), error.what());
  }
}

std::vector<std::uint8_t> DecodeListing(const std::string& name, const core::ListedBytes& listed,
                                        std::size_t plane_count) {
  try {
    return core::DecodePlanes(listed.values, plane_count);
  } catch (const core::StreamError& error) {
    const std::size_t offset =
        error.offset() < listed.offsets.size() ? listed.offsets[error.offset()] : listed.end_offset;
    runtime::FailAtOffset(name, offset, "malformed plane stream: " + error.reason());
  }
}

std::vector<std::uint16_t> UniqueGroups(const std::string& name, const core::ListedBytes& listed) {
  const std::vector<std::uint8_t> bytes = DecodeListing(name, listed, core::kMapPlanes);
  if (bytes.size() % core::kBytesPerGroup != 0) {
    runtime::FailAtOffset(name, listed.end_offset,
                          "the groups decode to " + std::to_string(bytes.size()) + " bytes, not whole groups of " +
                              std::to_string(core::kBytesPerGroup));
  }
  std::vector<std::uint16_t> entries(bytes.size() / core::kBytesPerEntry);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i] = static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  }
  return entries;
}

void RequireGroupsNamed(const std::string& name, const core::ListedBytes& index, std::size_t unique_count) {
  for (std::size_t i = 0; i < index.values.size(); ++i) {
    if (index.values[i] < unique_count) continue;
    runtime::FailAtOffset(name, index.offsets[i],
                          "group index " + GroupIndexText(index.values[i]) + " names no group: " +
                              (unique_count == 0 ? "the map data holds none"
                                                 : "the last unique group is " + GroupIndexText(unique_count - 1)));
  }
}

SetListings ReadSetListings(const ExportSetNames& names) {
  SetListings listings;
  listings.tiles = ReadListing(names.tile_listing, [](std::string_view text) {
    return core::ReadDataListing(text, core::DataListingKind::Tile);
  });
  listings.groups = ReadListing(names.group_listing, [](std::string_view text) {
    return core::ReadDataListing(text, core::DataListingKind::Map);
  });
  listings.index = ReadListing(names.index_listing, [](std::string_view text) { return core::ReadSectionListing(text); });
  if (listings.index.values.empty()) {
    runtime::FailAtOffset(names.index_listing, listings.index.end_offset, "no group index: the map has nothing to draw");
  }
  return listings;
}

// The set's own palette file, which may be missing; a device is refused as one.
std::optional<core::PaletteFile> ReadPaletteIfPresent(const std::string& name, const core::ConsoleSystem& system) {
  runtime::RefuseDeviceInput(name);
  if (!runtime::FileExists(name)) return std::nullopt;
  return ReadPaletteFile(name, system);
}

}  // namespace

std::string ReadFileText(const std::string& name) {
  const std::vector<std::uint8_t> bytes = runtime::ReadWholeFile(name);
  return std::string(bytes.begin(), bytes.end());
}

std::size_t ListedSet::UniqueGroupCount() const { return unique_groups.size() / core::kGroupEntries; }

ListedSet ReadListedSet(const ExportSetNames& names, const ListedSetReading& reading) {
  ListedSet set;
  set.listings = ReadSetListings(names);
  if (reading.check_index) reading.check_index(names.index_listing, set.listings.index);
  set.tiles = DecodeListing(names.tile_listing, set.listings.tiles, core::kTilePlanes);
  set.unique_groups = UniqueGroups(names.group_listing, set.listings.groups);
  RequireGroupsNamed(names.index_listing, set.listings.index, set.UniqueGroupCount());
  const bool named = !reading.palette_file.empty();
  set.palette_file = named ? reading.palette_file : names.palette_file;
  set.palette = named ? ReadPaletteFile(set.palette_file, reading.system)
                      : ReadPaletteIfPresent(set.palette_file, reading.system);
  return set;
}

std::string GroupIndexText(std::size_t index) {
  return {'$', core::kUpperHexDigits[(index >> 4) & 0xF], core::kUpperHexDigits[index & 0xF]};
}

core::PaletteFile ReadPaletteFile(const std::string& name, const core::ConsoleSystem& system) {
  const std::string text = ReadFileText(name);
  try {
    return core::ReadPaletteText(text, system);
  } catch (const core::TextError& error) {
    // A palette is hex text the user writes, named by its byte as the other hex texts are.
    runtime::FailAbout(name, error.what(), error.offset() + 1);
  }
}

}  // namespace plenthor::app
