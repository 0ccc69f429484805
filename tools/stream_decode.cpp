// Stream file in, decoded bytes out, a piece at a time.
#include "tools/stream_decode.hpp"

#include <new>
#include <string>

#include "common/file_streams.hpp"
#include "core/plane_rle_decoder.hpp"
#include "runtime/file_system.hpp"
#include "runtime/input_file.hpp"
#include "runtime/replacing_output.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::tools {

void DecodeStreamFile(const StreamDecodeRequest& request) {
  const std::string& stream_file = request.stream_file;
  runtime::RequireDistinctOutput(stream_file, request.output_file);
  runtime::InputFile input(stream_file);
  const core::InputReader read = common::SeekingReader(input);
  try {
    runtime::ReplacingOutput output(request.output_file);
    core::DecodePlanes(input.Size(), request.plane_count, read,
                       [&output](std::span<const std::uint8_t> piece) { output.Write(piece); });
    output.Commit();
  } catch (const core::StreamError& error) {
    // Raised as the program's one error type, so front ends can say which file was malformed.
    runtime::FailAbout(stream_file, error.what());
  } catch (const std::bad_alloc&) {
    // Only a few windows of the stream are held; say how many bytes the stream would have given.
    throw runtime::RuntimeError("not enough memory to decode " + stream_file + ": " +
                                std::to_string(core::DecodedLength(input.Size(), request.plane_count, read)) + " bytes");
  }
  input.Close();
}

}  // namespace plenthor::tools
