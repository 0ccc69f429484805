// The layout of --help-all: the subcommand list, then every subcommand with all its arguments.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace plenthor::cli {

// Each subcommand comes as "name:" over an indented block, which help2man makes a subsection of
// the manual page, so the page lists every argument of every subcommand.
class HelpFormatter : public CLI::Formatter {
 public:
  std::string make_subcommands(const CLI::App* app, CLI::AppFormatMode mode) const override;
  std::string make_expanded(const CLI::App* sub) const override;
};

}  // namespace plenthor::cli
