// Decoding a plane RLE stream file back to the bytes it was made from.
#pragma once

#include <cstddef>
#include <string>

namespace plenthor::app {

// Reads the whole stream, decodes it with `plane_count` planes and replaces `output_file` with
// the bytes. A malformed stream raises core::StreamError before the output is touched.
void DecodeStreamFile(const std::string& stream_file, const std::string& output_file, std::size_t plane_count);

}  // namespace plenthor::app
