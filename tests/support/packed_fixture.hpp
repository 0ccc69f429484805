// Bytes packed as map editors store layer data: zlib or gzip, then base64.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plenthor::testing {

std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& bytes, bool gzip);
std::string Base64(const std::vector<std::uint8_t>& bytes);
// GIDs as 4 bytes each, the low byte first.
std::vector<std::uint8_t> GidBytes(const std::vector<std::uint32_t>& gids);

}  // namespace plenthor::testing
