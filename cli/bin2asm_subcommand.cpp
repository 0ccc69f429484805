// plenthor-cli bin2asm: the binary-to-listing converter, OUTPUT standing in for the save dialog's answer.
#include <map>
#include <memory>
#include <string>

#include "cli/subcommand.hpp"
#include "tools/bin_to_listing.hpp"

namespace plenthor::cli {
namespace {

// Serves the usage check, the help text and the conversion to a mode, so they cannot drift apart.
const std::map<std::string, tools::ListingMode> kModes = {
    {"byte", tools::ListingMode::Byte},
    {"word", tools::ListingMode::Word},
    {"data", tools::ListingMode::CompressedData},
};

std::string ModeName(tools::ListingMode mode) {
  for (const auto& [name, named_mode] : kModes) {
    if (named_mode == mode) return name;
  }
  return {};
}

}  // namespace

Subcommand SetupBin2Asm(CLI::App& app) {
  auto request = std::make_shared<tools::BinToListingRequest>();
  CLI::App* command = app.add_subcommand("bin2asm", "Write a raw binary file as an assembler listing to OUTPUT");
  command->add_option("INPUT", request->input_file, "Any file of raw bytes")->required();
  command->add_option("OUTPUT", request->output_file, "The listing; it replaces an earlier file once whole")->required();
  // transform() puts each validator before those already added, so the name check runs first: it
  // refuses anything but a mode's name (the transformer alone would take the modes' numbers too), with
  // the text users know. The transformer then turns the name into its mode; it adds nothing to the
  // help, which lists the names once.
  command
      ->add_option("--mode", request->mode,
                   "byte: sections of 8-byte lines; word: lines of 32 words; data: map data listing of every byte")
      ->type_name("TEXT")
      ->transform(CLI::CheckedTransformer(kModes).description(""))
      ->transform(CLI::IsMember(kModes))
      ->default_str(ModeName(request->mode));
  command->add_option("--label", request->label, "Label text of the byte and data listings");
  return {command, [request] {
            tools::ConvertBinToListing(*request);
            return 0;
          }};
}

}  // namespace plenthor::cli
