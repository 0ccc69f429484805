// plenthor-cli decode: a plane RLE stream file back to its bytes.
#include <string>

#include "app/stream_decode_command.hpp"
#include "cli/subcommand.hpp"
#include "core/planar_row.hpp"

namespace plenthor::cli {
namespace {

struct DecodeOptions {
  std::string stream_file;
  std::string output_file;
  std::size_t planes = core::kTilePlanes;
};

}  // namespace

Subcommand SetupDecode(CLI::App& app) {
  auto options = std::make_shared<DecodeOptions>();
  CLI::App* command = app.add_subcommand("decode", "Decode a plane RLE stream file into OUT");
  command->add_option("STREAM", options->stream_file, "The compressed stream")->required();
  command->add_option("OUT", options->output_file, "Where the decoded bytes go")->required();
  command->add_option("--planes", options->planes, "Number of interleaved planes")
      ->check(CLI::Range(1, 255))
      ->capture_default_str();
  return {command, [options] {
            app::DecodeStreamFile(options->stream_file, options->output_file, options->planes);
            return 0;
          }};
}

}  // namespace plenthor::cli
