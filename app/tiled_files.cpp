// Paths and texts of the files a Tiled map names.
#include "app/tiled_files.hpp"

#include <algorithm>
#include <cctype>

namespace plenthor::app {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

bool EndsWithName(const std::string& name, const std::string& suffix) {
  return name.size() >= suffix.size() && Lower(name.substr(name.size() - suffix.size())) == suffix;
}

std::string Beside(const std::string& from, const std::string& relative) {
  const bool absolute = relative.starts_with('/') || relative.starts_with('\\') ||
                        (relative.size() > 1 && relative[1] == ':');
  if (absolute) return relative;
  const std::size_t slash = from.find_last_of("/\\");
  return slash == std::string::npos ? relative : from.substr(0, slash + 1) + relative;
}

std::string ReadMapText(const std::string& file, const MapFileReader& read) {
  const std::vector<std::uint8_t> bytes = runtime::AboutFile(file, [&] { return read(file); });
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace plenthor::app
