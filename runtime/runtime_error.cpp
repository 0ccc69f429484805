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

void RuntimeError::SetOffsetIfUnknown(std::uint64_t offset) {
  if (!offset_) offset_ = offset;
}

std::string PlaceText(const RuntimeError& error) {
  if (error.byte() != 0) return "byte " + std::to_string(error.byte()) + ": ";
  if (error.offset()) return "offset " + std::to_string(*error.offset()) + ": ";
  return {};
}

std::string LocatedText(const RuntimeError& error) {
  return (error.file().empty() ? "" : error.file() + ": ") + PlaceText(error) + error.text();
}

void FailAbout(const std::string& file, const std::string& text, std::uint64_t byte) {
  RuntimeError error(text);
  error.SetFileIfUnknown(file);
  error.SetByteIfUnknown(byte);
  throw error;
}

void FailAtOffset(const std::string& file, std::uint64_t offset, const std::string& text) {
  RuntimeError error(text);
  error.SetFileIfUnknown(file);
  error.SetOffsetIfUnknown(offset);
  throw error;
}

InOutError::InOutError(int code) : RuntimeError(InOutErrorText(code), code) {}

ConvertError::ConvertError(const std::string& converted)
    : RuntimeError("'" + converted + "' is not a valid integer value") {}

std::string InOutErrorText(int code) {
  for (const InOutCodeText& entry : kInOutCodeTexts) {
    if (entry.code == code && entry.text != nullptr) return entry.text;
  }
  return "I/O error " + std::to_string(code);
}

}  // namespace plenthor::runtime
