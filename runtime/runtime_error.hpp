// The one error type of the program: every failure a user sees carries its exact text here.
#pragma once

#include <stdexcept>
#include <string>

namespace plenthor::runtime {

// A failure that stops the running command; what() is the text shown to the user.
class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(const std::string& text, int code = 0);
  // The numeric code of a failed file operation, 0 for other failures.
  int code() const noexcept { return code_; }

 private:
  int code_;
};

// A failed file operation, with the text that belongs to its code.
class InOutError : public RuntimeError {
 public:
  explicit InOutError(int code);
};

// A text that is no integer; `converted` is the whole text that was converted.
class ConvertError : public RuntimeError {
 public:
  explicit ConvertError(const std::string& converted);
};

// Codes of failed file operations that users meet.
namespace io_code {
inline constexpr int kFileNotFound = 2;
inline constexpr int kInvalidFilename = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kReadBeyondEnd = 100;
inline constexpr int kDiskFull = 101;
inline constexpr int kFileNotOpen = 103;
}  // namespace io_code

std::string InOutErrorText(int code);

}  // namespace plenthor::runtime
