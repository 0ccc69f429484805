// Reads the map's 16-bit entries, de-duplicates its 4 x 4 groups, checks the RAM budget and lists the results.
#include "app/map_data_command.hpp"

#include <cstdio>
#include <vector>

#include "app/hex_map_entries.hpp"
#include "common/file_streams.hpp"
#include "common/group_index_limit.hpp"
#include "core/group_dedup.hpp"
#include "core/listing_writer.hpp"
#include "core/map_groups.hpp"
#include "core/plane_rle.hpp"
#include "runtime/int_conversion.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::app {
namespace {

// Groups of a map that is not whole group rows would reach past its last entry.
void RequireWholeGroupRows(std::size_t entry_count) {
  if (entry_count < core::kGroupEntries || entry_count % core::kGroupRowEntries == 0) return;
  throw runtime::RuntimeError("The map must be 32 entries wide and a multiple of 4 rows high: its " +
                              std::to_string(entry_count) + " entries are not a multiple of " +
                              std::to_string(core::kGroupRowEntries));
}

void WarnAboutRam(const std::string& max_ram_text, std::size_t unique_count, common::MessageSink& messages) {
  const std::int64_t budget = runtime::StrToInt(max_ram_text);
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

void WriteGroupListing(const std::string& name, const std::string& label, const std::vector<std::uint8_t>& stream,
                       core::ListingSyntax syntax) {
  runtime::OutputFile listing = runtime::CreateReplacing(name);
  common::FileTextSink sink(listing);
  core::MemoryByteSource source(stream);
  core::WriteDataListing(sink, label, core::DataListingKind::Map, source, stream.size(), syntax);
  listing.Close();
}

void WriteIndexListing(const std::string& name, const std::string& label, const std::vector<std::uint8_t>& index,
                       core::ListingSyntax syntax) {
  runtime::OutputFile listing = runtime::CreateReplacing(name);
  common::FileTextSink sink(listing);
  core::MemoryByteSource source(index);
  core::WriteSectionListing(sink, label, source, index.size(), syntax);
  listing.Close();
}

}  // namespace

std::string GroupListingName(const std::string& base_path) { return base_path + ".cmtl"; }
std::string IndexListingName(const std::string& base_path) { return base_path + ".cmp"; }

void CompressMapData(const MapDataRequest& request, common::MessageSink& messages) {
  runtime::InputFile map_file(request.map_file);
  const std::size_t entry_count = HexMapEntryCount(map_file.Size());
  runtime::AboutFile(request.map_file, [&] { RequireWholeGroupRows(entry_count); });
  const std::vector<std::uint16_t> entries = ReadMapEntries(map_file, entry_count);
  map_file.Close();

  const std::vector<std::uint16_t> group_list = core::ExtractGroups(entries);
  messages.Add("Total MapTile Groups = " + std::to_string(core::GroupCount(entry_count)));
  messages.Add("Removing Duplicates");
  const core::GroupTables tables = core::DeduplicateGroups(group_list);
  messages.Add("Total Unique MapTile Groups = " + std::to_string(tables.unique_count));
  WarnAboutRam(request.max_ram_text, tables.unique_count, messages);
  runtime::AboutFile(request.map_file, [&] { common::RequireIndexableGroups(tables.unique_count); });

  const std::vector<std::uint8_t> stream = core::CompressPlanes(SplitEntryBytes(tables.unique_groups), core::kMapPlanes);
  WriteGroupListing(GroupListingName(request.base_path), request.label, stream, request.syntax);
  WriteIndexListing(IndexListingName(request.base_path), request.label, tables.group_index, request.syntax);
}

}  // namespace plenthor::app
