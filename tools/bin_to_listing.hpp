// The binary-to-listing converter: any file of raw bytes to a section, word or data listing.
#pragma once

#include <string>

#include "core/text_sink.hpp"
#include "runtime/input_file.hpp"

namespace plenthor::tools {

enum class ListingMode { Byte, Word, CompressedData };

struct BinToListingRequest {
  std::string input_file;   // the file field, used unchanged
  std::string label;        // the Label field; the word listing has no labels
  ListingMode mode = ListingMode::Byte;
  std::string output_file;  // the save dialog's answer, used unchanged
};

// The listings of the three modes, each of the whole opened input, read as it is formatted.
// Section listing of the input's whole lines of 8 bytes.
void Bin2Asm8(runtime::InputFile& input, const std::string& label, core::TextSink& listing);
// Word listing of the input's whole lines of 32 little-endian words.
void Bin2Asm16(runtime::InputFile& input, core::TextSink& listing);
// Map data listing of every byte of the input.
void Bin2AsmCdata(runtime::InputFile& input, const std::string& label, core::TextSink& listing);

// Opens the input, then writes the listing of the selected mode under a temporary name that
// replaces the output once the listing is whole; an output that is a link is replaced, never
// written through. Refused before the output is touched: an empty input name ("File not found"), an
// output that is the input file itself, and an input that cannot be opened (a device among them).
// A failure later on leaves an earlier output as it was.
void ConvertBinToListing(const BinToListingRequest& request);

}  // namespace plenthor::tools
