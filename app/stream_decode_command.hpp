// Decoding a plane RLE stream file back to the bytes it was made from.
#pragma once

#include <cstddef>
#include <string>

namespace plenthor::app {

// Decodes the stream with `plane_count` planes, a piece at a time, and replaces `output_file` with
// the bytes through a temporary file, so a failure leaves an earlier output as it was. Raised
// before anything is written: an output that is the stream file, and a malformed stream (the
// decoder's text, as a RuntimeError naming the stream file). Memory that runs out anyway (a piped
// stream is held whole) is "not enough memory to decode STREAM: N bytes".
void DecodeStreamFile(const std::string& stream_file, const std::string& output_file, std::size_t plane_count);

}  // namespace plenthor::app
