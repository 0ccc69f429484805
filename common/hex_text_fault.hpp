// What the hex text readers do with text their digit table refuses: the converter it stands in for
// says what is wrong, in the words users know, and the error then names the file and the byte.
#pragma once

#include <cstdint>

#include "runtime/input_file.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::common {

// Runs `convert` on the text that starts at the 1-based `byte` of `file`; an error it raises is
// raised again naming them. A converter that accepts the text raises nothing.
template <typename Convert>
void ConvertAt(const runtime::InputFile& file, std::uint64_t byte, Convert convert) {
  try {
    convert();
  } catch (runtime::RuntimeError& error) {
    error.SetFileIfUnknown(file.name());
    error.SetByteIfUnknown(byte);
    throw;
  }
}

}  // namespace plenthor::common
