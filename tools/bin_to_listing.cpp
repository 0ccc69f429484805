// Listings formatted as the input is read, its values taken in bulk, into an output that replaces
// the earlier one only once the listing is whole.
#include "tools/bin_to_listing.hpp"

#include "common/file_streams.hpp"
#include "core/listing_writer.hpp"
#include "runtime/file_system.hpp"
#include "runtime/input_file.hpp"
#include "runtime/replacing_output.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::tools {

void Bin2Asm8(runtime::InputFile& input, const std::string& label, core::TextSink& listing) {
  common::FileByteSource source(input);
  core::WriteSectionListing(listing, label, source, input.Size());
}

void Bin2Asm16(runtime::InputFile& input, core::TextSink& listing) {
  common::FileWordSource source(input);
  core::WriteWordListing(listing, source, input.Size() / sizeof(std::uint16_t));
}

void Bin2AsmCdata(runtime::InputFile& input, const std::string& label, core::TextSink& listing) {
  common::FileByteSource source(input);
  core::WriteDataListing(listing, label, core::DataListingKind::Map, source, input.Size());
}

void ConvertBinToListing(const BinToListingRequest& request) {
  if (request.input_file.empty()) throw runtime::InOutError(runtime::io_code::kFileNotFound);
  runtime::RequireDistinctOutput(request.input_file, request.output_file);
  // Opened first: an input that cannot be read (missing, a folder, held by another program, a pipe
  // too big for memory, a device) must leave an earlier listing as it was.
  runtime::InputFile input(request.input_file);
  runtime::ReplacingOutput output(request.output_file);
  common::FileTextSink listing(output.file());
  switch (request.mode) {
    case ListingMode::Byte: Bin2Asm8(input, request.label, listing); break;
    case ListingMode::Word: Bin2Asm16(input, listing); break;
    case ListingMode::CompressedData: Bin2AsmCdata(input, request.label, listing); break;
  }
  output.Commit();
  input.Close();
}

}  // namespace plenthor::tools
