// Any file to its 4-plane RLE stream, neither held whole.
#include "tools/four_compression.hpp"

#include "core/planar_row.hpp"
#include "core/plane_rle.hpp"
#include "runtime/file_system.hpp"
#include "runtime/input_file.hpp"
#include "runtime/replacing_output.hpp"

namespace plenthor::tools {

std::string CompressedPlaneFileName(const std::string& input_file) { return input_file + ".cbn"; }

// The input is read once for each plane as the stream goes to a temporary file, which takes the
// output's name only once the whole stream is written.
void FourCompression(const std::string& input_file) {
  runtime::RequireDistinctOutput(input_file, CompressedPlaneFileName(input_file));
  runtime::InputFile input(input_file);
  const auto read = [&input](std::uint64_t offset, std::span<std::uint8_t> bytes) {
    input.Seek(offset);
    input.Read(bytes);
  };
  runtime::ReplacingOutput output(CompressedPlaneFileName(input_file));
  core::CompressPlanes(input.Size(), core::kTilePlanes, read,
                       [&output](std::span<const std::uint8_t> piece) { output.Write(piece); });
  output.Commit();
  input.Close();
}

}  // namespace plenthor::tools
