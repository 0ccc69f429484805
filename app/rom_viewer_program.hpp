// The console program at the start of every ROM that the rom command builds, assembled from
// console/rom_viewer.s when the project is built.
#pragma once

#include <cstdint>
#include <span>

namespace plenthor::app {

// Runs from address 0; the ROM's parameters follow its last byte.
std::span<const std::uint8_t> RomViewerProgram();

}  // namespace plenthor::app
