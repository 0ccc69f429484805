// Stream file in, decoded bytes out.
#include "app/stream_decode_command.hpp"

#include <vector>

#include "core/large_buffer.hpp"
#include "core/plane_rle_decoder.hpp"
#include "runtime/input_file.hpp"
#include "runtime/output_file.hpp"

namespace plenthor::app {

void DecodeStreamFile(const std::string& stream_file, const std::string& output_file, std::size_t plane_count) {
  runtime::InputFile input(stream_file);
  std::vector<std::uint8_t> stream = core::LargeVector<std::uint8_t>(static_cast<std::size_t>(input.Size()));
  input.Read(stream);
  input.Close();
  const std::vector<std::uint8_t> bytes = core::DecodePlanes(stream, plane_count);
  runtime::OutputFile output = runtime::CreateReplacing(output_file);
  output.Write(bytes);
  output.Close();
}

}  // namespace plenthor::app
