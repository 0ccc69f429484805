// plenthor-cli decode: a plane RLE stream file back to its bytes.
#include <string>

#include "cli/subcommand.hpp"
#include "tools/stream_decode.hpp"

namespace plenthor::cli {

Subcommand SetupDecode(CLI::App& app) {
  auto request = std::make_shared<tools::StreamDecodeRequest>();
  CLI::App* command = app.add_subcommand("decode", "Decode a plane RLE stream file into OUT");
  command->add_option("STREAM", request->stream_file, "The compressed stream")->required();
  command->add_option("OUT", request->output_file, "Where the decoded bytes go")->required();
  command->add_option("--planes", request->plane_count, "Number of interleaved planes")
      ->check(CLI::Range(1, 255))
      ->capture_default_str();
  return {command, [request] {
            tools::DecodeStreamFile(*request);
            return 0;
          }};
}

}  // namespace plenthor::cli
