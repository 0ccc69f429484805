// POSIX paths: '/' alone separates folders; every other byte, '\' and ':' too, belongs to a name.
#include "runtime/path_syntax.hpp"

namespace plenthor::runtime {

std::size_t NameStart(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

bool IsRooted(std::string_view path) { return path.starts_with('/'); }

}  // namespace plenthor::runtime
