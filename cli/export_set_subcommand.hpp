// Subcommands that start from FILE, any file of an export set: preview and rom, and encode for each FILE.
#pragma once

#include <memory>
#include <string>

#include "app/export_set_commands.hpp"
#include "cli/subcommand.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::cli {

inline constexpr const char* kNotExportSetFileText = "not a .til, .map or .pal file";

// FILE bound beside the request, whose base path it gives once the arguments are parsed.
template <typename Request>
struct ExportSetOptions {
  std::string file;
  Request request;

  // The request with the base path FILE names; a file of none of the set's extensions is refused.
  Request Resolved() const {
    const std::optional<std::string> base_path = app::ExportSetBasePath(file);
    if (!base_path) runtime::FailAbout(file, kNotExportSetFileText);
    Request resolved = request;
    resolved.base_path = *base_path;
    return resolved;
  }
};

// Adds the subcommand with its FILE argument; the caller adds the request's own options.
template <typename Request>
CLI::App* AddExportSetSubcommand(CLI::App& app, const std::string& name, const std::string& description,
                                 ExportSetOptions<Request>& options) {
  CLI::App* command = app.add_subcommand(name, description);
  command->add_option("FILE", options.file, "A file of the export set (.til, .map or .pal), as encode takes it")
      ->required();
  return command;
}

}  // namespace plenthor::cli
