// Text handed to byte writers as it is, without a copy.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace plenthor::testing {

inline std::span<const std::uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace plenthor::testing
