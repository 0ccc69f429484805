// The headers' counts and arrays taken from what was encoded, and the palette listed as bytes.
#include "app/encode_extras.hpp"

#include "common/file_streams.hpp"
#include "core/listing_header.hpp"
#include "core/map_groups.hpp"
#include "core/map_picture.hpp"
#include "core/value_source.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::app {
namespace {

// C reaches the sdas listings' labels too, so sdas gets both headers.
bool WritesCHeader(core::ListingSyntax syntax) {
  return syntax == core::ListingSyntax::C || syntax == core::ListingSyntax::Sdas;
}
bool WritesAssemblerHeader(core::ListingSyntax syntax) { return syntax != core::ListingSyntax::C; }

core::HeaderContent ContentOf(const EncodedSet& set) {
  core::HeaderContent content;
  if (set.tiles) {
    content.counts.push_back({"_TileCount", core::TileCount(set.tiles->row_bytes)});
    content.arrays.push_back({std::string(core::DataStartName(core::DataListingKind::Tile)), set.tiles->stream.size()});
  }
  if (set.map) {
    const std::uint64_t group_rows = set.map->group_index.size() / core::kGroupsPerGroupRow;
    content.counts.push_back({"_UniqueGroupCount", set.map->unique_group_count});
    content.counts.push_back({"_MapRows", group_rows * core::kGroupSide});
    content.counts.push_back({"_GroupRows", group_rows});
    content.counts.push_back({"_GroupRamBytes", set.map->unique_group_count * core::kBytesPerGroup});
    content.arrays.push_back({std::string(core::DataStartName(core::DataListingKind::Map)), set.map->group_stream.size()});
    for (core::HeaderArray& array : core::SectionListingArrays(set.map->group_index.size())) {
      content.arrays.push_back(std::move(array));
    }
  }
  if (set.palette) {
    content.arrays.push_back({std::string(core::DataStartName(core::DataListingKind::Palette)), set.palette->size()});
  }
  return content;
}

}  // namespace

void RequireSectionName(const std::string& section) {
  if (!core::IsSectionName(section)) {
    throw runtime::RuntimeError("section \"" + section +
                                "\" is no section name: letters, digits and \"_\", not starting with a digit");
  }
}

void RequireSectionPlace(core::ListingSyntax syntax, const std::string& section) {
  if (section.empty()) return;
  const core::ListingNotation& notation = core::NotationOf(syntax);
  if (notation.section_before.empty()) {
    throw runtime::RuntimeError("section \"" + section + "\": " + std::string(notation.section_rule));
  }
  RequireSectionName(section);
}

std::vector<std::string> ExtraOutputs(const EncodeExtras& extras, core::ListingSyntax syntax,
                                      const ExportSetNames& names) {
  std::vector<std::string> outputs;
  if (extras.palette_listing) outputs.push_back(names.palette_listing);
  if (extras.header && WritesCHeader(syntax)) outputs.push_back(names.c_header);
  if (extras.header && WritesAssemblerHeader(syntax)) outputs.push_back(names.asm_header);
  return outputs;
}

std::vector<std::uint8_t> PaletteBytes(const core::PaletteFile& palette, const core::ConsoleSystem& system) {
  return core::ColourRamBytes(std::span<const core::ColourValue>(palette.values).first(palette.colour_count), system);
}

void WriteExtras(runtime::ReplacingOutputs& outputs, const ExportSetNames& names, const std::string& label,
                 const EncodeExtras& extras, const core::ListingForm& form, const EncodedSet& set) {
  if (set.palette) {
    common::FileTextSink sink(outputs.Add(names.palette_listing).file());
    core::MemoryByteSource source(*set.palette);
    core::WriteDataListing(sink, label, core::DataListingKind::Palette, source, set.palette->size(), form);
  }
  if (!extras.header) return;
  const core::HeaderContent content = ContentOf(set);
  if (WritesCHeader(form.syntax)) {
    common::FileTextSink sink(outputs.Add(names.c_header).file());
    core::WriteCHeader(sink, label, content);
  }
  if (WritesAssemblerHeader(form.syntax)) {
    common::FileTextSink sink(outputs.Add(names.asm_header).file());
    core::WriteAssemblerHeader(sink, label, content, form.syntax);
  }
}

}  // namespace plenthor::app
