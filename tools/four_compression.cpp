// Any file to its 4-plane RLE stream, neither held whole.
#include "tools/four_compression.hpp"

#include <optional>

#include "common/file_streams.hpp"
#include "core/planar_row.hpp"
#include "core/plane_rle.hpp"
#include "runtime/file_mapping.hpp"
#include "runtime/input_file.hpp"
#include "runtime/replacing_output.hpp"
#include "tools/derived_output.hpp"

namespace plenthor::tools {

std::string CompressedPlaneFileName(const std::string& input_file) { return input_file + ".cbn"; }

// The stream goes to a temporary file, which takes the output's name only once the whole stream is
// written. Each plane is a pass over the input: through a mapping of it where the file can be
// mapped, so that a pass copies nothing, and otherwise read once for each plane.
void FourCompression(const std::string& input_file) {
  RequireDerivedOutputAllowed(input_file, CompressedPlaneFileName(input_file));
  runtime::InputFile input(input_file);
  runtime::ReplacingOutput output(CompressedPlaneFileName(input_file));
  const auto write = [&output](std::span<const std::uint8_t> piece) { output.Write(piece); };
  // A pipe is not opened again: a FIFO would wait for a writer that has gone.
  const std::optional<runtime::FileMapping> mapping =
      input.IsPipe() ? std::nullopt : std::make_optional<runtime::FileMapping>(input_file);
  if (mapping && mapping->Holds(input.Size())) {
    core::CompressPlanes(mapping->bytes(), core::kTilePlanes, write);
    mapping->ThrowIfCut();
  } else {
    core::CompressPlanes(input.Size(), core::kTilePlanes, common::SeekingReader(input), write);
  }
  output.Commit();
  input.Close();
}

}  // namespace plenthor::tools
