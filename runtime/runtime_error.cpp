// Texts and codes of the failures users see.
#include "runtime/runtime_error.hpp"

#include <cerrno>

namespace plenthor::runtime {
namespace {
// A device or hardware fault, numbered as the platform's "general failure".
constexpr int kGeneralFailure = 31;
constexpr int kCollisionOffset = 1000;
}  // namespace

RuntimeError::RuntimeError(const std::string& text, int code) : std::runtime_error(text), code_(code) {}

InOutError::InOutError(int code) : RuntimeError(InOutErrorText(code), code) {}

ConvertError::ConvertError(const std::string& converted)
    : RuntimeError("'" + converted + "' is not a valid integer value") {}

std::string InOutErrorText(int code) {
  switch (code) {
    case io_code::kFileNotFound: return "File not found";
    case io_code::kInvalidFilename: return "Invalid filename";
    case io_code::kTooManyOpenFiles: return "Too many open files";
    case io_code::kAccessDenied: return "File access denied";
    case io_code::kReadBeyondEnd: return "Read beyond end of file";
    case io_code::kDiskFull: return "Disk full";
    default: return "I/O error " + std::to_string(code);
  }
}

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
    case EIO: return kGeneralFailure;
    default: break;
  }
  // Other errno values keep their number, unless it would read as one of the codes above.
  const bool collides = error_number <= io_code::kAccessDenied || error_number == io_code::kReadBeyondEnd ||
                        error_number == io_code::kDiskFull || error_number == io_code::kFileNotOpen;
  return collides ? kCollisionOffset + error_number : error_number;
}

void ThrowFromErrno(int error_number) { throw InOutError(InOutCodeFromErrno(error_number)); }

}  // namespace plenthor::runtime
