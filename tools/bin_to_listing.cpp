// Listings formatted as the input is read, its values taken in bulk, into an output truncated first.
#include "tools/bin_to_listing.hpp"

#include "common/file_streams.hpp"
#include "core/listing_writer.hpp"
#include "runtime/file_system.hpp"
#include "runtime/input_file.hpp"
#include "runtime/output_file.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::tools {
void Bin2Asm8(const std::string& input_file, const std::string& label, core::TextSink& listing) {
  runtime::InputFile input(input_file);
  common::FileByteSource source(input);
  core::WriteSectionListing(listing, label, source, input.Size());
  input.Close();
}

void Bin2Asm16(const std::string& input_file, core::TextSink& listing) {
  runtime::InputFile input(input_file);
  common::FileWordSource source(input);
  core::WriteWordListing(listing, source, input.Size() / sizeof(std::uint16_t));
  input.Close();
}

void Bin2AsmCdata(const std::string& input_file, const std::string& label, core::TextSink& listing) {
  runtime::InputFile input(input_file);
  common::FileByteSource source(input);
  core::WriteDataListing(listing, label, core::DataListingKind::Map, source, input.Size());
  input.Close();
}

void ConvertBinToListing(const BinToListingRequest& request) {
  if (request.input_file.empty()) throw runtime::InOutError(runtime::io_code::kFileNotFound);
  runtime::RequireDistinctOutput(request.input_file, request.output_file);
  // The output is made before the input is opened, which would refuse a device only then.
  runtime::RefuseDeviceInput(request.input_file);

  runtime::OutputFile output(request.output_file);
  common::FileTextSink listing(output);
  switch (request.mode) {
    case ListingMode::Byte: Bin2Asm8(request.input_file, request.label, listing); break;
    case ListingMode::Word: Bin2Asm16(request.input_file, listing); break;
    case ListingMode::CompressedData: Bin2AsmCdata(request.input_file, request.label, listing); break;
  }
  output.Close();
}

}  // namespace plenthor::tools
