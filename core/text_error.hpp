// A fault found in a text the program reads back (a listing, a palette), with where it stands.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace plenthor::core {

// what() says what is wrong; offset() is the byte of the text it was found at, counted from 0.
// The caller knows the file and names it.
class TextError : public std::runtime_error {
 public:
  TextError(const std::string& reason, std::size_t offset) : std::runtime_error(reason), offset_(offset) {}
  std::size_t offset() const noexcept { return offset_; }

 private:
  std::size_t offset_;
};

}  // namespace plenthor::core
