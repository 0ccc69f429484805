// Layer data to GIDs: CSV numbers, or base64 bytes (inflated by zlib when compressed), four a GID,
// the low byte first.
#include <zlib.h>

#include <charconv>
#include <limits>

#include "app/tiled_map_model.hpp"
#include "core/base64_text.hpp"
#include "core/text_error.hpp"

namespace plenthor::app {
namespace {

constexpr std::size_t kGidBytes = 4;

std::string Layer(const std::string& name) { return "layer '" + name + "': "; }

std::vector<std::uint32_t> ReadCsv(std::string_view text, std::size_t count, std::size_t data_byte,
                                   const std::string& layer_name) {
  std::vector<std::uint32_t> gids;
  std::size_t at = 0;
  const auto skip_space = [&] {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t')) ++at;
  };
  skip_space();
  while (at < text.size()) {
    std::uint32_t gid = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), gid);
    if (error != std::errc()) FailInTiledText(Layer(layer_name) + "CSV data holds something that is no GID", data_byte + at);
    if (gids.size() == count) {
      FailInTiledText(Layer(layer_name) + "CSV data holds more than the layer's " + std::to_string(count) + " cells",
                      data_byte + at);
    }
    gids.push_back(gid);
    at = static_cast<std::size_t>(end - text.data());
    skip_space();
    if (at < text.size()) {
      if (text[at] != ',') FailInTiledText(Layer(layer_name) + "CSV data: expected a comma", data_byte + at);
      ++at;
      skip_space();
    }
  }
  return gids;
}

std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& packed, bool gzip, std::size_t expected,
                                  std::size_t data_byte, const std::string& layer_name) {
  const std::string kind = gzip ? "gzip" : "zlib";
  if (packed.size() > std::numeric_limits<uInt>::max() || expected > std::numeric_limits<uInt>::max()) {
    FailInTiledText(Layer(layer_name) + "the " + kind + " data is too large", data_byte);
  }
  // One byte more than expected, so data that runs longer shows.
  std::vector<std::uint8_t> bytes(expected + 1);
  z_stream stream{};
  if (inflateInit2(&stream, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) {
    FailInTiledText(Layer(layer_name) + "cannot start zlib", data_byte);
  }
  stream.next_in = const_cast<Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = bytes.data();
  stream.avail_out = static_cast<uInt>(bytes.size());
  const int result = inflate(&stream, Z_FINISH);
  const std::string message = stream.msg != nullptr ? stream.msg : "";
  const std::size_t produced = bytes.size() - stream.avail_out;
  inflateEnd(&stream);
  if (result != Z_STREAM_END) {
    if (result == Z_BUF_ERROR && produced < bytes.size()) {
      FailInTiledText(Layer(layer_name) + "the " + kind + " data is cut short", data_byte);
    }
    if (result == Z_BUF_ERROR) {
      FailInTiledText(Layer(layer_name) + "the " + kind + " data holds more than the layer's " +
                          std::to_string(expected / kGidBytes) + " cells",
                      data_byte);
    }
    FailInTiledText(Layer(layer_name) + "corrupt " + kind + " data" + (message.empty() ? "" : " (" + message + ")"),
                    data_byte);
  }
  bytes.resize(produced);
  return bytes;
}

}  // namespace

std::vector<std::uint32_t> DecodeLayerData(std::string_view text, const std::string& encoding,
                                           const std::string& compression, std::size_t count, std::size_t data_byte,
                                           const std::string& layer_name) {
  if (count > kMaxLayerCells) {
    FailInTiledText(Layer(layer_name) + std::to_string(count) + " cells are more than a level holds (" +
                        std::to_string(kMaxLayerCells) + ")",
                    data_byte);
  }
  std::vector<std::uint32_t> gids;
  if (encoding == "csv") {
    if (!compression.empty()) FailInTiledText(Layer(layer_name) + "CSV data cannot be compressed", data_byte);
    gids = ReadCsv(text, count, data_byte, layer_name);
  } else if (encoding == "base64") {
    std::vector<std::uint8_t> bytes;
    try {
      bytes = core::DecodeBase64(text);
    } catch (const core::TextError& error) {
      FailInTiledText(Layer(layer_name) + error.what(), data_byte + error.offset());
    }
    if (compression == "zlib" || compression == "gzip") {
      bytes = Inflate(bytes, compression == "gzip", count * kGidBytes, data_byte, layer_name);
    } else if (compression == "zstd") {
      FailInTiledText(Layer(layer_name) + "zstd-compressed layer data is not supported; save the map with zlib, "
                                          "gzip or no compression",
                      data_byte);
    } else if (!compression.empty()) {
      FailInTiledText(Layer(layer_name) + "unknown compression '" + compression + "'", data_byte);
    }
    if (bytes.size() % kGidBytes != 0) {
      FailInTiledText(Layer(layer_name) + "the data's " + std::to_string(bytes.size()) +
                          " bytes are no whole number of 4-byte GIDs",
                      data_byte);
    }
    gids.resize(bytes.size() / kGidBytes);
    for (std::size_t i = 0; i < gids.size(); ++i) {
      const std::uint8_t* gid = bytes.data() + i * kGidBytes;
      gids[i] = static_cast<std::uint32_t>(gid[0]) | static_cast<std::uint32_t>(gid[1]) << 8 |
                static_cast<std::uint32_t>(gid[2]) << 16 | static_cast<std::uint32_t>(gid[3]) << 24;
    }
  } else {
    FailInTiledText(Layer(layer_name) + "unknown encoding '" + encoding + "'", data_byte);
  }
  if (gids.size() != count) {
    FailInTiledText(Layer(layer_name) + "the data holds " + std::to_string(gids.size()) + " cells, not the layer's " +
                        std::to_string(count),
                    data_byte);
  }
  return gids;
}

}  // namespace plenthor::app
