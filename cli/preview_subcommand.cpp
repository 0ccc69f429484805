// plenthor-cli preview: the listings of an export set drawn as a PNG picture, and optionally its group use.
#include <string>

#include "app/export_set_commands.hpp"
#include "app/preview_command.hpp"
#include "cli/stdout_messages.hpp"
#include "cli/subcommand.hpp"
#include "runtime/command_line.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::cli {
namespace {

struct PreviewOptions {
  std::string file;
  app::PreviewRequest request;  // the base path comes from FILE
};

// The picture's bytes would have the lines mixed into them.
bool WritesToStandardOutput(const app::PreviewRequest& request) {
  const std::string picture =
      request.output_file.empty() ? app::PreviewPictureName(request.base_path) : request.output_file;
  return runtime::IsStandardOutput(picture) ||
         (request.groups && runtime::IsStandardOutput(app::GroupsPictureName(picture)));
}

int RunPreview(const PreviewOptions& options) {
  const std::optional<std::string> base_path = app::ExportSetBasePath(options.file);
  if (!base_path) throw runtime::RuntimeError(options.file + ": not a .til, .map or .pal file");
  app::PreviewRequest request = options.request;
  request.base_path = *base_path;
  StdoutMessages messages = WritesToStandardOutput(request) ? StdoutMessages(std::cerr) : StdoutMessages();
  app::PreviewExportSet(request, messages);
  return 0;
}

}  // namespace

Subcommand SetupPreview(CLI::App& app) {
  auto options = std::make_shared<PreviewOptions>();
  CLI::App* command = app.add_subcommand(
      "preview", "Draw the map that the .ctil, .cmtl and .cmp listings of FILE's export set hold as a PNG picture");
  command->add_option("FILE", options->file, "A file of the export set (.til, .map or .pal), as encode takes it")
      ->required();
  command->add_option("-o,--output", options->request.output_file, "The picture; default: the set's base path + .png. When it is standard output, the lines go to standard error");
  command->add_option("--palette", options->request.palette_file,
                      "Palette file: hex text, two digits per colour, 16 or 32 colours; default: the set's .pal");
  command->add_flag("--groups", options->request.groups,
                    "Also write OUT-groups.png, each 4x4 group tinted by how rarely it is used, and list the "
                    "groups used at most 3 times");
  return {command, [options] { return RunPreview(*options); }};
}

}  // namespace plenthor::cli
