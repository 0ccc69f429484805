// How the platform spells a path: where the folder part of a name ends, which paths stand on their
// own, and name suffixes. POSIX separates folders with '/'; Windows with '/' or '\', and a drive's
// letter and ':' open a path ("C:\art", "C:art", the drive's current folder).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plenthor::runtime {

// Where the last name of `path` starts: just after its folder part (0 when it has none).
std::size_t NameStart(std::string_view path);

// True when `path` does not start from the current folder: "/x" on POSIX; "\x", "/x", "C:\x" and
// also the drive-relative "C:x" on Windows, whose folder is its drive's, not the naming file's.
bool IsRooted(std::string_view path);

// The folder part of `path` as typed, its last separator (or drive) kept; "" for the current folder.
std::string FolderPart(const std::string& path);

// `relative` as seen from the folder of the file `from`; a rooted path stays as it is.
std::string Beside(const std::string& from, const std::string& relative);

// Whether `name` ends in `suffix` (lower case ASCII, its dot included) in any case.
bool EndsInAnyCase(std::string_view name, std::string_view suffix);

}  // namespace plenthor::runtime
