// Texts and codes of the failures users see.
#include "runtime/runtime_error.hpp"

namespace plenthor::runtime {

RuntimeError::RuntimeError(const std::string& text, int code) : std::runtime_error(text), code_(code), text_(text) {}

void RuntimeError::SetFileIfUnknown(const std::string& file) {
  if (file_.empty()) file_ = file;
}

void RuntimeError::SetByteIfUnknown(std::uint64_t byte) {
  if (byte_ == 0) byte_ = byte;
}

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

}  // namespace plenthor::runtime
