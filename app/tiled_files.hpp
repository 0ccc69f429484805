// How a Tiled map reaches the files it names: paths beside the naming file, formats by extension,
// and faults in a file's text raised as errors about that file.
#pragma once

#include <string>

#include "app/tiled_map.hpp"
#include "app/tiled_map_model.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::app {

// Whether `name` ends in `suffix`, in any case.
bool EndsWithName(const std::string& name, const std::string& suffix);

// `relative` as seen from the folder of `from`; an absolute path stays as it is.
std::string Beside(const std::string& from, const std::string& relative);

// The whole file as text, a failure to read it named after the file.
std::string ReadMapText(const std::string& file, const MapFileReader& read);

// `parse()`'s result; a fault it raises in the text becomes an error about `file`.
template <typename Parse>
auto ParseOrFail(const std::string& file, Parse parse) {
  return runtime::AboutFile(file, parse);
}

}  // namespace plenthor::app
