// plenthor-cli encode: Open then Encode of the main panel, once for each file given.
#include <map>
#include <string>
#include <vector>

#include "app/export_set_commands.hpp"
#include "cli/export_set_subcommand.hpp"
#include "cli/stdout_messages.hpp"
#include "cli/subcommand.hpp"
#include "cli/system_option.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::cli {
namespace {

struct EncodeOptions {
  std::vector<std::string> files;
  app::MainPanel fields;  // only the label, the RAM budget and the syntax are bound; every other field stays empty
  app::EncodeExtras extras;
};

// Serves the usage check and the conversion to a syntax, so they cannot drift apart; the names are
// the syntaxes' own.
const std::map<std::string, core::ListingSyntax> kSyntaxes = [] {
  std::map<std::string, core::ListingSyntax> syntaxes;
  for (const core::ListingSyntax syntax : core::kListingSyntaxes) {
    syntaxes.emplace(core::NotationOf(syntax).name, syntax);
  }
  return syntaxes;
}();

// Refused as a usage error, before the first set is opened, as encode itself refuses it.
const CLI::Validator kRamBudget =
    RefusalCheck([](const std::string& text) { app::RamBudget(text); }, "RAM budget", "RAM");

// A section name that names none is refused as the command would refuse it.
const CLI::Validator kSectionName = RefusalCheck(
    [](const std::string& text) { app::RequireSectionName(text); }, "SECTION", "");

int RunEncode(const EncodeOptions& options) {
  StdoutMessages messages;
  // GNU as takes these labels as global, WLA DX as local: said once, before the first set is
  // encoded, as the bytes stay as they are.
  bool label_noted = !options.fields.label.empty() || options.fields.syntax != core::ListingSyntax::Wla;
  for (const std::string& file : options.files) {
    // Each file starts from the bound fields alone, so a file missing from one set never pulls in
    // another set's.
    app::MainPanel panel = options.fields;
    if (!runtime::AboutFile(file, [&] { return app::OpenExportSet(file, panel, messages); })) {
      runtime::FailAbout(file, kNotExportSetFileText);
    }
    if (!label_noted) {
      messages.Add("Without --label every label starts with \"_\", which WLA DX takes as local: no other file "
                   "reaches it");
      label_noted = true;
    }
    const app::EncodeOutcome outcome = app::EncodeExportSet(panel, messages, options.extras);
    // A set with nothing to encode would otherwise look like success to a build script.
    if (!outcome.tiles_written && !outcome.map_written) runtime::FailAbout(file, "no tile or map data to encode");
  }
  return 0;
}

}  // namespace

Subcommand SetupEncode(CLI::App& app) {
  auto options = std::make_shared<EncodeOptions>();
  CLI::App* command = app.add_subcommand(
      "encode", "Encode the export set of each FILE (any of its .til, .map, .pal) into .ctil, .cmtl and .cmp listings");
  command->add_option("FILE", options->files, "A file of the export set")->required();
  command->add_option("--label", options->fields.label,
                      "Label text the listing labels start with: letters, digits and _, not starting with a digit");
  command->add_option("--ram", options->fields.max_ram, "RAM budget for the unique groups, decimal or $hex")
      ->check(kRamBudget)
      ->capture_default_str();
  // As bin2asm's --mode: the name check first, so that only a syntax's name is taken.
  command
      ->add_option("--syntax", options->fields.syntax,
                   "Notation of the listings: wla (WLA DX, GNU as), sdas (SDCC's sdasz80), pasmo, z80asm, "
                   "c (C arrays)")
      ->type_name("TEXT")
      ->transform(CLI::CheckedTransformer(kSyntaxes).description(""))
      ->transform(CLI::IsMember(kSyntaxes))
      ->default_str("wla");
  command->add_flag("--header", options->extras.header,
                    "Also write BASE.h (c, sdas) or BASE.inc (wla, sdas, pasmo, z80asm): the counts and the arrays");
  command->add_flag("--palette-listing", options->extras.palette_listing,
                    "Also write BASE.cpal: the .pal colours as a listing, LABEL_Palette to LABEL_Palette_end");
  AddSystemOption(*command, options->extras.system,
                  "with gg, the .pal holds four hex digits a colour and BASE.cpal two bytes a colour, the colour "
                  "RAM word low byte first (it changes nothing else)");
  command
      ->add_option("--section", options->extras.section,
                   "Put the listings' bytes in section NAME: .section (wla), .area (sdas), #pragma constseg (c)")
      ->type_name("NAME")
      ->check(kSectionName);
  // The syntax may come after --section, so the two are checked together once both are read.
  command->parse_complete_callback([options] {
    try {
      app::RequireSectionPlace(options->fields.syntax, options->extras.section);
    } catch (const runtime::RuntimeError& error) {
      throw CLI::ValidationError("--section", error.what());
    }
  });
  return {command, [options] { return RunEncode(*options); }};
}

}  // namespace plenthor::cli
