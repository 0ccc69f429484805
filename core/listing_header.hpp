// Headers of an encoded set: its counts and its listings' arrays, for C and for each assembler.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/listing_syntax.hpp"
#include "core/text_sink.hpp"

namespace plenthor::core {

// A count a header names: the label text, then `suffix` ("_TileCount").
struct HeaderCount {
  std::string_view suffix;
  std::uint64_t value;
};

// An array a listing holds: its start label (the label text, then `suffix`) and its bytes.
struct HeaderArray {
  std::string suffix;
  std::uint64_t size;
};

struct HeaderContent {
  std::vector<HeaderCount> counts;
  std::vector<HeaderArray> arrays;
};

// The arrays of a section listing of `byte_count` bytes, as WriteSectionListing frames them: one
// "_Map_N" for every 6 lines of 8 bytes, the last holding the lines that are left.
std::vector<HeaderArray> SectionListingArrays(std::uint64_t byte_count);

// For a C compiler: an include guard named from the label, a #define of each count, and an extern
// declaration of each array with its size, as the c and sdas listings define them.
void WriteCHeader(TextSink& out, std::string_view label, const HeaderContent& content);

// For an assembler: each count as the syntax defines a value; in sdas, whose labels are global
// and must be declared where they are used, a .globl of each array's label first.
void WriteAssemblerHeader(TextSink& out, std::string_view label, const HeaderContent& content, ListingSyntax syntax);

}  // namespace plenthor::core
