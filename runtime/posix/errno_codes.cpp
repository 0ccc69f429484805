// The POSIX errno values that have a code of their own, and the rest kept apart from those codes.
#include "runtime/posix/errno_codes.hpp"

#include <cerrno>

#include "runtime/folder_error.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::runtime {
namespace {
// A device or hardware fault, numbered as Windows numbers its "general failure".
constexpr int kGeneralFailure = 31;
constexpr int kCollisionOffset = 1000;
}  // namespace

int InOutCodeFromErrno(int error_number) {
  switch (error_number) {
    case ENOENT: return io_code::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return io_code::kInvalidFilename;
    case EMFILE:
    case ENFILE: return io_code::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return io_code::kAccessDenied;
    case ENOSPC: return io_code::kDiskFull;
    case EEXIST: return io_code::kFileExists;
    case EIO: return kGeneralFailure;
    default: break;
  }
  // Other errno values keep their number, unless it would read as one of the codes of file
  // operations, or as none (0) or below them.
  const bool collides = error_number < io_code::kFileNotFound || IsInOutCode(error_number);
  return collides ? kCollisionOffset + error_number : error_number;
}

void ThrowFromErrno(int error_number) {
  if (error_number == EISDIR) ThrowFolderNotFile();
  if (error_number == EROFS) throw RuntimeError(kReadOnlyFileSystemText, io_code::kAccessDenied);
  throw InOutError(InOutCodeFromErrno(error_number));
}

}  // namespace plenthor::runtime
