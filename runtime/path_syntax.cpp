// Names formed from the platform's two rules, NameStart and IsRooted.
#include "runtime/path_syntax.hpp"

#include <algorithm>

namespace plenthor::runtime {

std::string FolderPart(const std::string& path) { return path.substr(0, NameStart(path)); }

std::string Beside(const std::string& from, const std::string& relative) {
  return IsRooted(relative) ? relative : FolderPart(from) + relative;
}

bool EndsInAnyCase(std::string_view name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [&](char wanted, char c) { return wanted == lower(c); });
}

}  // namespace plenthor::runtime
