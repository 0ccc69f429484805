// Listings written into a string, for tests that check the text or read it back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/listing_writer.hpp"

namespace plenthor::testing {

// Runs the listing writer from memory to memory, so a test needs no files; the length passed on is
// always the whole of `bytes`.
inline std::string DataListingText(std::string_view label, core::DataListingKind kind,
                                   const std::vector<std::uint8_t>& bytes,
                                   const core::ListingForm& form = {}) {
  core::StringSink sink;
  core::MemoryByteSource source(bytes);
  core::WriteDataListing(sink, label, kind, source, bytes.size(), form);
  return sink.text();
}

inline std::string SectionListingText(std::string_view label, const std::vector<std::uint8_t>& bytes,
                                      std::uint64_t lines, const core::ListingForm& form = {}) {
  core::StringSink sink;
  core::MemoryByteSource source(bytes);
  // The length goes in as values, not lines: `lines` = 3 asks for 3 * kSectionValuesPerLine of
  // them. It does not depend on bytes.size(), and nothing here compares the two.
  core::WriteSectionListing(sink, label, source, lines * core::kSectionValuesPerLine, form);
  return sink.text();
}

}  // namespace plenthor::testing
