// plenthor-cli bin2asm: the binary-to-listing converter, OUTPUT standing in for the save dialog's answer.
#include <map>
#include <string>

#include "cli/subcommand.hpp"
#include "tools/bin_to_listing.hpp"

namespace plenthor::cli {
namespace {

// Serves both the usage check and the lookup, so the two cannot drift apart.
const std::map<std::string, tools::ListingMode> kModes = {
    {"byte", tools::ListingMode::Byte},
    {"word", tools::ListingMode::Word},
    {"data", tools::ListingMode::CompressedData},
};

struct Bin2AsmOptions {
  std::string input_file;
  std::string output_file;
  std::string mode = "byte";
  std::string label;
};

}  // namespace

Subcommand SetupBin2Asm(CLI::App& app) {
  auto options = std::make_shared<Bin2AsmOptions>();
  CLI::App* command = app.add_subcommand("bin2asm", "Write a raw binary file as an assembler listing to OUTPUT");
  command->add_option("INPUT", options->input_file, "Any file of raw bytes")->required();
  command->add_option("OUTPUT", options->output_file, "The listing; an existing file is truncated")->required();
  command
      ->add_option("--mode", options->mode,
                   "byte: sections of 8-byte lines; word: lines of 32 words; data: map data listing of every byte")
      ->check(CLI::IsMember(kModes))
      ->capture_default_str();
  command->add_option("--label", options->label, "Label text of the byte and data listings");
  return {command, [options] {
            tools::ConvertBinToListing(
                {options->input_file, options->label, kModes.at(options->mode), options->output_file});
            return 0;
          }};
}

}  // namespace plenthor::cli
