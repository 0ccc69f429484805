// An output named by a suffix lands in its input's folder, which for a device or a process's
// descriptor is no place for a file.
#include "tools/derived_output.hpp"

#include "runtime/file_system.hpp"
#include "runtime/runtime_error.hpp"
#include "runtime/system_folder.hpp"

namespace plenthor::tools {

void RequireDerivedOutputAllowed(const std::string& input_file, const std::string& output_file) {
  // /dev/zero is refused for what it is, not for where its output would go.
  runtime::RefuseDeviceInput(input_file);
  runtime::RequireDistinctOutput(input_file, output_file);
  const std::string system_folder = runtime::SystemFolderOf(output_file);
  if (system_folder.empty()) return;
  runtime::FailAbout(input_file, "its output would be " + output_file + ", in the system folder " + system_folder +
                                     ": save the input as a file of your own and name that");
}

}  // namespace plenthor::tools
