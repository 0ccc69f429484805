// How a Tiled map reads the files it names: each one's text whole,
// and faults in a file's text raised as errors about that file.
#pragma once

#include <string>

#include "app/tiled_map.hpp"
#include "app/tiled_map_model.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::app {

// The whole file as text, a failure to read it named after the file.
std::string ReadMapText(const std::string& file, const MapFileReader& read);

// `parse()`'s result; a fault it raises in the text becomes an error about `file`.
template <typename Parse>
auto ParseOrFail(const std::string& file, Parse parse) {
  return runtime::AboutFile(file, parse);
}

}  // namespace plenthor::app
