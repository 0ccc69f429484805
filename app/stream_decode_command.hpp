// Decoding a plane RLE stream file back to the bytes it was made from.
#pragma once

#include <cstddef>
#include <string>

namespace plenthor::app {

// Reads the whole stream, decodes it with `plane_count` planes and replaces `output_file` with
// the bytes. Raised before the output is touched: an output that is the stream file, a malformed
// stream (the decoder's text, as a RuntimeError naming the stream file), and decoded bytes that do
// not fit in memory ("not enough memory to decode STREAM: N bytes").
void DecodeStreamFile(const std::string& stream_file, const std::string& output_file, std::size_t plane_count);

}  // namespace plenthor::app
