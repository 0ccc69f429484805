// Existence tests, deletion and path splitting on POSIX file systems.
#include "runtime/file_system.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "runtime/posix/errno_codes.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::runtime {

// Answers what a path names and whether two paths agree, and deletes, renames or locates files,
// each by asking the system anew with nothing cached. Queries built on stat follow links and treat
// a failed call as a plain "no", whereas RenameOver and FolderOfFile turn errno into an exception.
// Empty names are settled before any system call, except in RenameOver.
bool FileExists(const std::string& name) {
  struct stat info {};
  return !name.empty() && ::stat(name.c_str(), &info) == 0 && (S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode));
}

bool FolderExists(const std::string& name) {
  struct stat info {};
  // The empty name counts as the current folder, just as LongestFileName reads it as ".".
  return name.empty() || (::stat(name.c_str(), &info) == 0 && S_ISDIR(info.st_mode));
}

bool DeleteFile(const std::string& name) { return !name.empty() && ::unlink(name.c_str()) == 0; }

void DeleteFileOrLink(const std::string& name) {
  struct stat info {};
  // lstat looks at the link itself, so a link is removed even when its target is gone, and the
  // target stays.
  if (name.empty() || ::lstat(name.c_str(), &info) != 0) return;
  // Never a device node: /dev/full stands for a full disk and stays where it is.
  if (S_ISLNK(info.st_mode) || S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode)) ::unlink(name.c_str());
}

bool IsDevice(const std::string& name) {
  struct stat info {};
  if (name.empty() || ::stat(name.c_str(), &info) != 0) return false;
  // What remains is character and block devices, and sockets too.
  return !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode) && !S_ISFIFO(info.st_mode);
}

bool IsWrittenInPlace(const std::string& name) {
  struct stat info {};
  if (name.empty() || ::stat(name.c_str(), &info) != 0) return false;
  // Pipes, devices and folders all end here; only regular files need the look at their folder
  // below.
  if (!S_ISREG(info.st_mode)) return true;
  // /dev/stdout and /proc/self/fd/1 lead to a regular file when standard output is one; the names
  // there stand for open files and are never replaced.
  std::error_code error;
  // Only the parent is resolved. Following the last part too would turn /dev/stdout into the file
  // it leads to and hide that it was named through /dev.
  const std::string folder =
      std::filesystem::weakly_canonical(std::filesystem::absolute(name, error).parent_path(), error).string();
  return !error && (folder == "/dev" || folder.starts_with("/dev/") || folder.starts_with("/proc/"));
}

void RenameOver(const std::string& from, const std::string& to) {
  // An existing file at `to` is replaced in one step; both names must lie on the same file system.
  if (::rename(from.c_str(), to.c_str()) != 0) ThrowFromErrno(errno);
}

std::size_t LongestFileName(const std::string& folder) {
  // Most file systems allow 255 bytes; a few allow fewer (eCryptfs 143) and say so here.
  constexpr std::size_t kCommonLimit = 255;
  // pathconf gives -1 for an error and for "no limit" alike; both fall back to 255.
  const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<std::size_t>(limit) : kCommonLimit;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  if (a.empty() || b.empty() || ::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return false;
  // Inode numbers are unique only within one device, hence both are compared. Two hard links to
  // one file count as the same.
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool SamePath(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code error_a;
  std::error_code error_b;
  // Compares resolved names, so unlike SameFile it also works for files that do not exist yet, but
  // tells two hard links apart. Made absolute first, because a relative path with no existing part
  // would stay relative.
  const std::filesystem::path first = std::filesystem::weakly_canonical(std::filesystem::absolute(a), error_a);
  const std::filesystem::path second = std::filesystem::weakly_canonical(std::filesystem::absolute(b), error_b);
  return !error_a && !error_b && first == second;
}

std::string FolderOfFile(const std::string& path) {
  if (path.empty()) throw InOutError(io_code::kFileNotFound);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) ThrowFromErrno(errno);
  if (S_ISDIR(info.st_mode)) ThrowFromErrno(EISDIR);
  if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) throw RuntimeError(kNotFileOrPipeText);

  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) ThrowFromErrno(error.value());
  // This is the folder the name stands in, not that of a link's target: "data/in.bin" opened from
  // /work gives /work/data.
  const std::string directory = absolute.parent_path().string();
  // A relative path can work where its absolute form does not, if a folder above the current one
  // may not be searched.
  if (::access(directory.c_str(), X_OK) != 0) ThrowFromErrno(errno);
  return directory.empty() ? "/" : directory;
}

}  // namespace plenthor::runtime
