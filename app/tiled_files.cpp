// The texts of the files a Tiled map names.
#include "app/tiled_files.hpp"

namespace plenthor::app {

std::string ReadMapText(const std::string& file, const MapFileReader& read) {
  const std::vector<std::uint8_t> bytes = runtime::AboutFile(file, [&] { return read(file); });
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace plenthor::app
