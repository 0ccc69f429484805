// Existence and identity tests, deletion and path splitting.
#pragma once

#include <string>

namespace plenthor::runtime {

// True when a file, not a folder, of that name exists now.
bool FileExists(const std::string& name);

// Deletes a file; reports nothing of its own, the result only says whether it went.
bool DeleteFile(const std::string& name);

// True when both names exist and reach the same file (same device and inode), however spelt:
// through a link, "..", or a relative and an absolute path.
bool SameFile(const std::string& a, const std::string& b);

// True when both names spell the same path once made absolute and normalized, whether or not
// a file of that name exists.
bool SamePath(const std::string& a, const std::string& b);

struct PathParts {
  std::string drive;      // drive letter where the platform has them, empty otherwise
  std::string directory;  // absolute folder of the file, no trailing separator ("/" for the root)
};

// Splits the path of an existing file into drive and folder. A path that names no file,
// or whose folder cannot be entered, raises InOutError. The current directory is untouched.
PathParts SplitPath(const std::string& path);

}  // namespace plenthor::runtime
