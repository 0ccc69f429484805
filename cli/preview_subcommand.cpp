// plenthor-cli preview: the listings of an export set drawn as a PNG picture, and optionally its group use.
#include <string>

#include "app/preview_command.hpp"
#include "cli/export_set_subcommand.hpp"
#include "cli/stdout_messages.hpp"
#include "cli/system_option.hpp"
#include "runtime/command_line.hpp"

namespace plenthor::cli {
namespace {

// The picture's bytes would have the lines mixed into them.
bool WritesToStandardOutput(const app::PreviewRequest& request) {
  // The groups picture's name is made from the picture's, so the default has to be worked out
  // first. The second name counts only with --groups, as otherwise that file is not asked for.
  const std::string picture = app::PictureFile(request);
  return runtime::IsStandardOutput(picture) ||
         (request.groups && runtime::IsStandardOutput(app::GroupsPictureName(picture)));
}

}  // namespace

// CLI11 keeps references to the option fields after this function returns, so they live in shared
// storage that the returned function holds. Defaults that depend on FILE wait until that function
// runs, as nothing is parsed yet here.
Subcommand SetupPreview(CLI::App& app) {
  auto options = std::make_shared<ExportSetOptions<app::PreviewRequest>>();
  CLI::App* command = AddExportSetSubcommand(
      app, "preview", "Draw the map that the .ctil, .cmtl and .cmp listings of FILE's export set hold as a PNG picture",
      *options);
  command->add_option("-o,--output", options->request.output_file,
                      "The picture; default: the set's base path + .preview.png. Never a file of the set, nor "
                      "BASE.png, the picture import reads. When it is standard output, the lines go to standard "
                      "error");
  command->add_option("--palette", options->request.palette_file,
                      "Palette file: hex text, two digits per colour (four with --system gg), 16 or 32 colours; "
                      "default: the set's .pal");
  AddSystemOption(*command, options->request.system,
                  "with gg, the .pal holds four hex digits a colour, the colour RAM word $0BGR");
  command->add_flag("--groups", options->request.groups,
                    "Also write OUT-groups.png, each 4x4 group tinted by how rarely it is used, and list the "
                    "groups used at most 3 times");
  return {command, [options] {
            // One resolved request serves both the stream choice and the drawing, so the two
            // cannot disagree about where the picture goes.
            const app::PreviewRequest request = options->Resolved();
            // The sink holds its stream by reference, so the choice is made at construction and
            // stands for the whole run; one picture on standard output is enough to move every
            // line to standard error.
            StdoutMessages messages = WritesToStandardOutput(request) ? StdoutMessages(std::cerr) : StdoutMessages();
            app::PreviewExportSet(request, messages);
            return 0;
          }};
}

}  // namespace plenthor::cli
