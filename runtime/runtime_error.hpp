// The one error type of the program: every failure a user sees carries its exact text here.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace plenthor::runtime {

// A failure that stops the running command; what() is the text shown to the user.
class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(const std::string& text, int code = 0);
  // The numeric code of a failed file operation, 0 for other failures.
  int code() const noexcept { return code_; }
  // The whole text, even past a NUL character that what() stops at.
  const std::string& text() const noexcept { return text_; }

  // Where the failure happened, for a front end that can show it beside the text: the file's
  // name as the user gave it (empty when unknown) and the 1-based byte (0 when unknown), or, for a
  // text the program reads back, the 0-based offset of the fault in it (none when unknown).
  // what() never includes them, so the texts users know stay whole.
  const std::string& file() const noexcept { return file_; }
  std::uint64_t byte() const noexcept { return byte_; }
  const std::optional<std::uint64_t>& offset() const noexcept { return offset_; }
  // The innermost step that knows the place wins: an outer one only fills what is still unknown.
  void SetFileIfUnknown(const std::string& file);
  void SetByteIfUnknown(std::uint64_t byte);
  void SetOffsetIfUnknown(std::uint64_t offset);

 private:
  int code_;
  std::string text_;
  std::string file_;
  std::uint64_t byte_ = 0;
  std::optional<std::uint64_t> offset_;
};

// The place of the error as users read it in front of its text: "byte N: ", "offset N: " or
// nothing. The file's name, which a front end may need to make printable, is not in it.
std::string PlaceText(const RuntimeError& error);
// The whole line a user reads: "FILE: ", the place, then the text.
std::string LocatedText(const RuntimeError& error);

// Raises `text` about `file`, at its 1-based `byte` unless that is 0.
[[noreturn]] void FailAbout(const std::string& file, const std::string& text, std::uint64_t byte = 0);
// Raises `text` about `file`, pointed at the 0-based `offset` in it.
[[noreturn]] void FailAtOffset(const std::string& file, std::uint64_t offset, const std::string& text);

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
// Numbered as Windows numbers it; a file created only when new met one of that name.
inline constexpr int kFileExists = 80;
inline constexpr int kReadBeyondEnd = 100;
inline constexpr int kDiskFull = 101;
inline constexpr int kFileNotOpen = 103;
}  // namespace io_code

// Every code above with the text users read for it; null: the code has none of its own and reads
// as "I/O error N". The texts come from here alone, and a platform's other failures keep their
// numbers only where they do not read as one of these codes.
struct InOutCodeText {
  int code;
  const char* text;
};
inline constexpr InOutCodeText kInOutCodeTexts[] = {
    {io_code::kFileNotFound, "File not found"},
    {io_code::kInvalidFilename, "Invalid filename"},
    {io_code::kTooManyOpenFiles, "Too many open files"},
    {io_code::kAccessDenied, "File access denied"},
    {io_code::kFileExists, nullptr},
    {io_code::kReadBeyondEnd, "Read beyond end of file"},
    {io_code::kDiskFull, "Disk full"},
    {io_code::kFileNotOpen, nullptr},
};

// Whether `code` is one of the table's.
constexpr bool IsInOutCode(int code) {
  for (const InOutCodeText& entry : kInOutCodeTexts) {
    if (entry.code == code) return true;
  }
  return false;
}

// The table's text for `code`, or "I/O error N".
std::string InOutErrorText(int code);

// Inputs are read to their end: a device (a terminal, /dev/zero, NUL) has none and is refused.
inline constexpr const char* kNotFileOrPipeText = "Not a file or a pipe";

// A write refused because the whole file system is mounted read-only (EROFS, Windows' write
// protection): no permission of the file would change it, so it is not called a denied access.
inline constexpr const char* kReadOnlyFileSystemText = "Read-only file system";

// Runs `operation`; a RuntimeError leaving it names `file` unless it already names one.
template <typename Operation>
decltype(auto) AboutFile(const std::string& file, Operation&& operation) {
  try {
    return operation();
  } catch (RuntimeError& error) {
    error.SetFileIfUnknown(file);
    throw;
  }
}

}  // namespace plenthor::runtime
