// Listings read back: a fault is pointed at the byte of the text where it stands, counted from 0.
#include "app/listing_files.hpp"

#include <cstdint>
#include <vector>

#include "core/text_error.hpp"
#include "runtime/file_system.hpp"
#include "runtime/input_file.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::app {
namespace {

template <typename Parse>
auto ParseText(const std::string& name, Parse parse) {
  const std::string text = ReadFileText(name);
  try {
    return parse(text);
  } catch (const core::TextError& error) {
    runtime::FailAtOffset(name, error.offset(), error.what());
  }
}

}  // namespace

std::string ReadFileText(const std::string& name) {
  const std::vector<std::uint8_t> bytes = runtime::ReadWholeFile(name);
  return std::string(bytes.begin(), bytes.end());
}

core::ListedBytes ReadListing(const std::string& name, const ListingParser& parse) {
  // A device is no missing listing: it is refused as what it is.
  runtime::RefuseDeviceInput(name);
  if (!runtime::FileExists(name)) runtime::FailAbout(name, "listing not found; run encode on the export set first");
  return ParseText(name, parse);
}

core::ListedBytes ReadTileListing(const std::string& name) {
  return ReadListing(name, [](std::string_view text) { return core::ReadDataListing(text, core::DataListingKind::Tile); });
}

core::ListedBytes ReadGroupListing(const std::string& name) {
  return ReadListing(name, [](std::string_view text) { return core::ReadDataListing(text, core::DataListingKind::Map); });
}

core::ListedBytes ReadIndexListing(const std::string& name) { return ReadListing(name, core::ReadSectionListing); }

void FailInListedStream(const std::string& name, const core::ListedBytes& listed, const core::StreamError& error) {
  const std::size_t offset = error.offset() < listed.offsets.size() ? listed.offsets[error.offset()] : listed.end_offset;
  runtime::FailAtOffset(name, offset, "malformed plane stream: " + error.reason());
}

core::PaletteFile ReadPaletteFile(const std::string& name) { return ParseText(name, core::ReadPaletteText); }

}  // namespace plenthor::app
