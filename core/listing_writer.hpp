// The three assembler listing layouts: data listing, section listing and word listing.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/text_sink.hpp"
#include "core/value_source.hpp"

namespace plenthor::core {

enum class DataListingKind { Tile, Map };

// An empty line, the start label, the bytes in lines of 32, the end label without a line end.
void WriteDataListing(TextSink& out, std::string_view label, DataListingKind kind, ByteSource& source,
                      std::uint64_t count);

// `line_count` lines of 8 bytes in sections of 6 lines, each framed by numbered labels.
void WriteSectionListing(TextSink& out, std::string_view label, ByteSource& source, std::uint64_t line_count);

// `line_count` lines of 32 words, no labels.
void WriteWordListing(TextSink& out, WordSource& source, std::uint64_t line_count);

}  // namespace plenthor::core
