// Base64 text to bytes, as map editors store layer data: whitespace between the characters is skipped.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace plenthor::core {

// A character outside the alphabet, padding in the middle, or a length that leaves a partial
// byte raises TextError at the offending character (or at the end).
std::vector<std::uint8_t> DecodeBase64(std::string_view text);

}  // namespace plenthor::core
