// plenthor-cli compress: any file to its 4-plane RLE stream in INPUT.cbn.
#include "cli/single_input_subcommand.hpp"
#include "tools/four_compression.hpp"

namespace plenthor::cli {

Subcommand SetupCompress(CLI::App& app) {
  return SetupSingleInput(app, "compress", "Compress any file into a 4-plane RLE stream in INPUT.cbn",
                          "The bytes to compress", tools::FourCompression);
}

}  // namespace plenthor::cli
