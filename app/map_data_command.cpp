// Reads the map's 16-bit entries, de-duplicates its 4 x 4 groups, checks the RAM budget and lists the results.
#include "app/map_data_command.hpp"

#include <cstdio>
#include <vector>

#include "common/file_streams.hpp"
#include "common/hex_map_entries.hpp"
#include "common/group_index_limit.hpp"
#include "common/group_rows.hpp"
#include "core/group_dedup.hpp"
#include "core/listing_writer.hpp"
#include "core/map_groups.hpp"
#include "core/plane_rle.hpp"
#include "runtime/int_conversion.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::app {
namespace {

void WarnAboutRam(std::int64_t budget, std::size_t unique_count, common::MessageSink& messages) {
  const std::int64_t needed = static_cast<std::int64_t>(core::kBytesPerGroup * unique_count);
  if (budget >= needed) return;
  char excess[24];
  std::snprintf(excess, sizeof excess, "%04llX", static_cast<unsigned long long>(needed - budget));
  messages.Add(std::string("MapTile Data EXCEEDS available RAM by $") + excess + " bytes");
}

// Low byte, then high byte, of each entry: plane 0 holds the low bytes, plane 1 the high bytes.
std::vector<std::uint8_t> SplitEntryBytes(const std::vector<std::uint16_t>& entries) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(entries.size() * core::kBytesPerEntry);
  for (std::uint16_t entry : entries) {
    bytes.push_back(static_cast<std::uint8_t>(entry & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(entry >> 8));
  }
  return bytes;
}

}  // namespace

std::int32_t RamBudget(const std::string& max_ram_text) { return runtime::StrToInt(max_ram_text); }

MapListings CompressMapFile(const std::string& map_file_name, std::int32_t ram_budget, common::MessageSink& messages) {
  runtime::InputFile map_file(map_file_name);
  const std::size_t entry_count = common::HexMapEntryCount(map_file.Size());
  runtime::AboutFile(map_file_name, [&] { common::RequireWholeGroupRows(entry_count); });
  const std::vector<std::uint16_t> entries = common::ReadMapEntries(map_file, entry_count);
  map_file.Close();

  const std::vector<std::uint16_t> group_list = core::ExtractGroups(entries);
  messages.Add("Total MapTile Groups = " + std::to_string(core::GroupCount(entry_count)));
  messages.Add("Removing Duplicates");
  const core::GroupTables tables = core::DeduplicateGroups(group_list);
  messages.Add("Total Unique MapTile Groups = " + std::to_string(tables.unique_count));
  WarnAboutRam(ram_budget, tables.unique_count, messages);
  runtime::AboutFile(map_file_name, [&] { common::RequireIndexableGroups(tables.unique_count); });
  return {core::CompressPlanes(SplitEntryBytes(tables.unique_groups), core::kMapPlanes), tables.group_index,
          tables.unique_count};
}

void WriteMapListings(runtime::ReplacingOutput& group_listing, runtime::ReplacingOutput& index_listing,
                      const std::string& label, const MapListings& listings, const core::ListingForm& form) {
  common::FileTextSink group_sink(group_listing.file());
  core::MemoryByteSource stream(listings.group_stream);
  core::WriteDataListing(group_sink, label, core::DataListingKind::Map, stream, listings.group_stream.size(), form);
  common::FileTextSink index_sink(index_listing.file());
  core::MemoryByteSource index(listings.group_index);
  core::WriteSectionListing(index_sink, label, index, listings.group_index.size(), form);
}

}  // namespace plenthor::app
