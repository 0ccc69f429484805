// The folder of a name, its links followed, compared with the system's own folders.
#include "runtime/system_folder.hpp"

#include <array>
#include <filesystem>
#include <system_error>

namespace plenthor::runtime {

std::string SystemFolderOf(const std::string& name) {
  if (name.empty()) return {};
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(name, error);
  if (error) return {};
  const std::string folder = std::filesystem::weakly_canonical(absolute.parent_path(), error).string();
  if (error) return {};
  for (const std::string system : std::array<const char*, 3>{"/dev", "/proc", "/sys"}) {
    if (folder == system || folder.starts_with(system + "/")) return system;
  }
  return {};
}

}  // namespace plenthor::runtime
