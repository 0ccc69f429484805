// Tiled maps read from files held in memory, for the reader's tests, and what to ask of the picture.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/tiled_map.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::testing {

using Files = std::map<std::string, std::vector<std::uint8_t>>;

inline std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

inline app::TiledMapPicture ReadFrom(const std::string& map_file, const Files& files,
                                     const std::vector<std::string>& layers = {}) {
  return app::ReadTiledMap(map_file, layers, [&files](const std::string& name) {
    const auto found = files.find(name);
    if (found == files.end()) throw runtime::InOutError(runtime::io_code::kFileNotFound);
    return found->second;
  });
}

// The error reading `map_file` raises; a test failure (and an empty error) when it reads.
inline runtime::RuntimeError ReadError(const std::string& map_file, const Files& files,
                                       const std::vector<std::string>& layers = {}) {
  try {
    ReadFrom(map_file, files, layers);
  } catch (const runtime::RuntimeError& error) {
    return error;
  }
  ADD_FAILURE() << map_file << " was read without an error";
  return runtime::RuntimeError("no error");
}

inline core::Rgb At(const core::LevelPicture& picture, std::size_t x, std::size_t y) {
  return picture.colours.at(y * picture.width + x);
}

inline bool TransparentAt(const core::LevelPicture& picture, std::size_t x, std::size_t y) {
  return !picture.transparent.empty() && picture.transparent.at(y * picture.width + x);
}

}  // namespace plenthor::testing
