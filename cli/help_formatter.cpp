// The layout of --help-all: the subcommand list, then every subcommand with all its arguments.
#include "cli/help_formatter.hpp"

namespace plenthor::cli {

std::string HelpFormatter::make_subcommands(const CLI::App* app, CLI::AppFormatMode mode) const {
  if (mode != CLI::AppFormatMode::All) return CLI::Formatter::make_subcommands(app, mode);
  std::string text = CLI::Formatter::make_subcommands(app, CLI::AppFormatMode::Normal);
  for (const CLI::App* sub : app->get_subcommands({})) text += "\n" + make_expanded(sub);
  return text;
}

std::string HelpFormatter::make_expanded(const CLI::App* sub) const {
  // The blank line keeps the description apart from the table of arguments; no headings inside the
  // block, which would end the subsection.
  std::string text = sub->get_name() + ":\n  " + sub->get_description() + "\n\n";
  for (const CLI::Option* option : sub->get_options()) {
    // The help flags every subcommand takes over from the top are listed there once.
    const bool inherited = option == sub->get_help_ptr() || option == sub->get_help_all_ptr();
    const bool hidden = option->get_group().empty();
    if (inherited || hidden) continue;
    text += make_option(option, option->get_positional());
  }
  return text;
}

}  // namespace plenthor::cli
