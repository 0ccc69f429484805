// The console programs at the start of every ROM that the rom command builds, assembled from
// console/rom_viewer.s, once for each console, when the project is built.
#pragma once

#include <cstdint>
#include <span>

namespace plenthor::app {

// Each runs from address 0; the ROM's parameters follow its last byte.
std::span<const std::uint8_t> RomViewerProgram();       // the Master System's
std::span<const std::uint8_t> GameGearViewerProgram();  // the Game Gear's

}  // namespace plenthor::app
