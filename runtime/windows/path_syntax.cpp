// Windows paths: either slash separates folders, and a drive letter with its ':' may open a path.
#include "runtime/path_syntax.hpp"

namespace plenthor::runtime {
namespace {

constexpr std::string_view kSeparators = "/\\";

bool HasDrive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

}  // namespace

std::size_t NameStart(std::string_view path) {
  const std::size_t separator = path.find_last_of(kSeparators);
  if (separator != std::string_view::npos) return separator + 1;
  return HasDrive(path) ? 2 : 0;
}

bool IsRooted(std::string_view path) {
  return HasDrive(path) || (!path.empty() && kSeparators.find(path.front()) != std::string_view::npos);
}

}  // namespace plenthor::runtime
