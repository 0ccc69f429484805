// Test data packed by zlib itself, so the reader is checked against the library's own output.
#include "tests/support/packed_fixture.hpp"

#include <zlib.h>

#include <stdexcept>

namespace plenthor::testing {

// Builds packed layer data: GIDs become little-endian bytes, zlib compresses them in one call, and
// base64 turns the result into text. The three steps share no state, so a test can chain them or
// use one alone. Failures in zlib surface as std::runtime_error, after the stream has been
// released where it was set up.
std::vector<std::uint8_t> Deflate(const std::vector<std::uint8_t>& bytes, bool gzip) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, gzip ? 16 + MAX_WBITS : MAX_WBITS, 8,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  // deflateBound covers the worst case, so one Z_FINISH call can end the stream; with too little
  // room deflate would stop early and the check below would throw.
  std::vector<std::uint8_t> packed(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32);
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = packed.data();
  stream.avail_out = static_cast<uInt>(packed.size());
  const int result = deflate(&stream, Z_FINISH);
  packed.resize(packed.size() - stream.avail_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("deflate failed");
  return packed;
}

std::string Base64(const std::vector<std::uint8_t>& bytes) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  // A short last group is padded: the single byte 0x4D gives indices 19 and 16, so "TQ==".
  for (std::size_t at = 0; at < bytes.size(); at += 3) {
    const std::uint32_t group = static_cast<std::uint32_t>(bytes[at]) << 16 |
                                (at + 1 < bytes.size() ? static_cast<std::uint32_t>(bytes[at + 1]) << 8 : 0) |
                                (at + 2 < bytes.size() ? bytes[at + 2] : 0);
    text += kAlphabet[group >> 18 & 63];
    text += kAlphabet[group >> 12 & 63];
    text += at + 1 < bytes.size() ? kAlphabet[group >> 6 & 63] : '=';
    text += at + 2 < bytes.size() ? kAlphabet[group & 63] : '=';
  }
  return text;
}

std::vector<std::uint8_t> GidBytes(const std::vector<std::uint32_t>& gids) {
  std::vector<std::uint8_t> bytes;
  for (const std::uint32_t gid : gids) {
    // 0x80000001 becomes 01 00 00 80.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(gid >> shift));
  }
  return bytes;
}

}  // namespace plenthor::testing
