// Decoding a plane RLE stream file back to the bytes it was made from.
#pragma once

#include <cstddef>
#include <string>

#include "core/planar_row.hpp"

namespace plenthor::tools {

struct StreamDecodeRequest {
  std::string stream_file;
  std::string output_file;
  std::size_t plane_count = core::kTilePlanes;
};

// Decodes the stream file with its plane count, a piece at a time, and replaces the output file with
// the bytes through a temporary file, so a failure leaves an earlier output as it was. Raised
// before anything is written: an output that is the stream file, and a malformed stream (the
// decoder's text, as a RuntimeError naming the stream file). Memory that runs out anyway (a piped
// stream is held whole) is "not enough memory to decode STREAM: N bytes".
void DecodeStreamFile(const StreamDecodeRequest& request);

}  // namespace plenthor::tools
