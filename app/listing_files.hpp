// The listings and the palette of an export set read back from their files, for the commands that
// start from what encode wrote. Every failure names its file; a fault in a text also its offset.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/console_palette.hpp"
#include "core/listing_reader.hpp"
#include "core/plane_rle_decoder.hpp"

namespace plenthor::app {

// The whole file as text.
std::string ReadFileText(const std::string& name);

using ListingParser = std::function<core::ListedBytes(std::string_view text)>;

// A missing listing is "listing not found; run encode on the export set first".
core::ListedBytes ReadListing(const std::string& name, const ListingParser& parse);
core::ListedBytes ReadTileListing(const std::string& name);
core::ListedBytes ReadGroupListing(const std::string& name);
core::ListedBytes ReadIndexListing(const std::string& name);

// Raises a fault of the stream a listing holds, pointed at the value it was found at, or at the end
// label past the last.
[[noreturn]] void FailInListedStream(const std::string& name, const core::ListedBytes& listed,
                                     const core::StreamError& error);

core::PaletteFile ReadPaletteFile(const std::string& name);

}  // namespace plenthor::app
