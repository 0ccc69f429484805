// Stream file in, decoded bytes out.
#include "app/stream_decode_command.hpp"

#include <new>
#include <string>
#include <vector>

#include "core/large_buffer.hpp"
#include "core/plane_rle_decoder.hpp"
#include "runtime/file_system.hpp"
#include "runtime/input_file.hpp"
#include "runtime/output_file.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::app {

void DecodeStreamFile(const std::string& stream_file, const std::string& output_file, std::size_t plane_count) {
  runtime::RequireDistinctOutput(stream_file, output_file);
  runtime::InputFile input(stream_file);
  std::vector<std::uint8_t> stream = core::LargeVector<std::uint8_t>(static_cast<std::size_t>(input.Size()));
  input.Read(stream);
  input.Close();
  std::vector<std::uint8_t> bytes;
  try {
    bytes = core::DecodePlanes(stream, plane_count);
  } catch (const core::StreamError& error) {
    // Raised as the program's one error type, so front ends can say which file was malformed.
    runtime::RuntimeError malformed(error.what());
    malformed.SetFileIfUnknown(stream_file);
    throw malformed;
  } catch (const std::bad_alloc&) {
    // The decoded bytes are held whole until they are written; say how many were asked for.
    throw runtime::RuntimeError("not enough memory to decode " + stream_file + ": " +
                                std::to_string(core::DecodedLength(stream, plane_count)) + " bytes");
  }
  runtime::OutputFile output = runtime::CreateReplacing(output_file);
  output.Write(bytes);
  output.Close();
}

}  // namespace plenthor::app
