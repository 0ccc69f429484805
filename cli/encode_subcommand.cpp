// plenthor-cli encode: Open then Encode of the main panel, once for each file given.
#include <string>
#include <vector>

#include "app/export_set_commands.hpp"
#include "cli/stdout_messages.hpp"
#include "cli/subcommand.hpp"

namespace plenthor::cli {
namespace {

struct EncodeOptions {
  std::vector<std::string> files;
  std::string label;
  std::string max_ram = app::kDefaultMaxRam;
};

int RunEncode(const EncodeOptions& options) {
  StdoutMessages messages;
  for (const std::string& file : options.files) {
    // Each file starts from empty fields, so a file missing from one set never pulls in another set's.
    app::MainPanel panel;
    panel.label = options.label;
    panel.max_ram = options.max_ram;
    if (!app::OpenExportSet(file, panel, messages)) {
      std::cerr << "plenthor-cli: " << file << ": not a .til, .map or .pal file" << std::endl;
      return 1;
    }
    app::EncodeExportSet(panel, messages);
  }
  return 0;
}

}  // namespace

Subcommand SetupEncode(CLI::App& app) {
  auto options = std::make_shared<EncodeOptions>();
  CLI::App* command = app.add_subcommand(
      "encode", "Encode the export set of each FILE (any of its .til, .map, .pal) into .ctil, .cmtl and .cmp listings");
  command->add_option("FILE", options->files, "A file of the export set")->required();
  command->add_option("--label", options->label, "Label text the listing labels start with");
  command->add_option("--ram", options->max_ram, "RAM budget for the unique groups, decimal or $hex")
      ->capture_default_str();
  return {command, [options] { return RunEncode(*options); }};
}

}  // namespace plenthor::cli
