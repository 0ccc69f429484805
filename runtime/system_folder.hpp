// Folders that hold the system's devices and processes rather than files a user made.
#pragma once

#include <string>

namespace plenthor::runtime {

// The system folder that a file of this name would be made in, or empty when there is none: on
// POSIX "/dev", "/proc" or "/sys" (its folder's links followed, so /dev/fd/0 is in /proc); on
// Windows "\\.\", the device namespace. The name itself need not exist.
std::string SystemFolderOf(const std::string& name);

}  // namespace plenthor::runtime
