// plenthor-cli groups: the binary map group tool, with OUTPUT standing in for the save dialog's answer.
#include <string>

#include "cli/stdout_messages.hpp"
#include "cli/subcommand.hpp"
#include "tools/map_group_tool.hpp"

namespace plenthor::cli {
namespace {

struct GroupsOptions {
  tools::MapGroupRequest request;
  std::string output_file;  // the save dialog's answer
};

}  // namespace

Subcommand SetupGroups(CLI::App& app) {
  auto options = std::make_shared<GroupsOptions>();
  CLI::App* command = app.add_subcommand(
      "groups", "De-duplicate the 4x4 groups of a 16-bit map file into OUTPUT and the index file OUTPUT.etr");
  command->add_option("INPUT", options->request.input_file, "Little-endian 16-bit map entries, 32 per row")->required();
  command->add_option("OUTPUT", options->output_file, "The unique group file; it and OUTPUT.etr replace earlier files together")->required();
  return {command, [options] {
            // OUTPUT is known from the start here: refused before the input is read, not after.
            tools::RequireGroupOutputsDistinct(options->request.input_file, options->output_file);
            StdoutMessages messages;
            tools::EncodeMapGroups(options->request, [options] { return options->output_file; }, messages);
            return 0;
          }};
}

}  // namespace plenthor::cli
