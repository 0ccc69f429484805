// Windows keeps its devices in a namespace of their own, reached by names that start with "\\.\".
#include "runtime/system_folder.hpp"

namespace plenthor::runtime {
namespace {

bool IsSeparator(char character) { return character == '\\' || character == '/'; }

}  // namespace

std::string SystemFolderOf(const std::string& name) {
  const bool device_namespace = name.size() >= 4 && IsSeparator(name[0]) && IsSeparator(name[1]) && name[2] == '.' &&
                                IsSeparator(name[3]);
  return device_namespace ? "\\\\.\\" : "";
}

}  // namespace plenthor::runtime
