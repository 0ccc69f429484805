// An independent model of what tile and map data compression must produce, for checking the real thing.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/png_reader.hpp"

namespace plenthor::testing {

inline int ModelDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A message reaches the user as a C string: a NUL character in the converted text ends it there.
inline std::string AsShown(const std::string& message) { return message.c_str(); }

// A message of the model's ASCII texts as plenthor-cli prints it: control characters escaped, so a
// CR cannot hide its start.
inline std::string AsPrinted(const std::string& message) {
  std::string printed;
  for (char c : message) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r') {
      printed += "\\r";
    } else if (c == '\n') {
      printed += "\\n";
    } else if (c == '\t') {
      printed += "\\t";
    } else if (byte < 0x20 || byte >= 0x7F) {
      constexpr const char* kHex = "0123456789ABCDEF";
      printed += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
    } else {
      printed += c;
    }
  }
  return printed;
}

struct TileModel {
  std::string error;  // the conversion error's text; empty when the file converts
  std::vector<std::uint8_t> packed;
  std::size_t error_byte = 0;  // 1-based place of the character that is no digit
};

// One pixel per digit; bit k of pixel i goes to byte k of its row, the first pixel in bit 7.
inline TileModel ModelTile(const std::string& text) {
  TileModel model{{}, std::vector<std::uint8_t>(text.size() / 2, 0)};
  for (std::size_t i = 0; i < text.size() / 8 * 8; ++i) {
    const int value = ModelDigit(text[i]);
    if (value < 0) {
      model.error = AsShown(std::string("'$") + text[i] + "' is not a valid integer value");
      model.error_byte = i + 1;
      return model;
    }
    for (int bit = 0; bit < 4; ++bit) {
      if ((value >> bit) & 1) model.packed[(i / 8) * 4 + static_cast<std::size_t>(bit)] |= 0x80 >> (i % 8);
    }
  }
  return model;
}

struct MapModel {
  enum class Outcome { Listed, BadShape, BadDigit, TooManyGroups };
  Outcome outcome = Outcome::Listed;
  std::string error;                              // the conversion error's text for BadDigit
  std::size_t error_byte = 0;                     // 1-based place of the entry's first digit
  std::vector<std::vector<std::uint16_t>> groups; // every group of the map, in group order
  std::vector<std::size_t> index;                 // each group's place among the unique groups
  std::size_t unique_count = 0;
};

inline MapModel ModelMap(const std::string& text) {
  MapModel model;
  const std::size_t entry_count = text.size() / 4;
  if (entry_count >= 16 && entry_count % 128 != 0) {
    model.outcome = MapModel::Outcome::BadShape;
    return model;
  }
  std::vector<std::uint16_t> entries;
  for (std::size_t i = 0; i < entry_count; ++i) {
    unsigned value = 0;
    for (std::size_t d = 0; d < 4; ++d) {
      const int digit = ModelDigit(text[4 * i + d]);
      if (digit < 0) {
        model.outcome = MapModel::Outcome::BadDigit;
        model.error = AsShown("'$" + text.substr(4 * i, 4) + "' is not a valid integer value");
        model.error_byte = 4 * i + 1;
        return model;
      }
      value = value * 16 + static_cast<unsigned>(digit);
    }
    entries.push_back(static_cast<std::uint16_t>(value));
  }
  std::map<std::vector<std::uint16_t>, std::size_t> first_seen;
  for (std::size_t k = 0; k < entry_count / 16; ++k) {
    std::vector<std::uint16_t> group;
    for (std::size_t j = 0; j < 16; ++j) group.push_back(entries[128 * (k / 8) + 32 * (j / 4) + 4 * (k % 8) + j % 4]);
    model.index.push_back(first_seen.emplace(group, first_seen.size()).first->second);
    model.groups.push_back(group);
  }
  model.unique_count = first_seen.size();
  if (model.unique_count > 256) model.outcome = MapModel::Outcome::TooManyGroups;
  return model;
}

// What each screen pixel of an export set's map shows, from the hex text alone: a map entry's bits
// 0-8 pick the tile (64 digits of the tile file, row by row), bits 9 and 10 flip it across and
// down, bit 11 picks the second palette. Digits the tile file lacks count as 0.
struct ModelPixel {
  bool second_palette = false;
  unsigned digit = 0;
};

inline unsigned ModelHex(const std::string& text, std::size_t at, std::size_t count) {
  unsigned value = 0;
  for (std::size_t i = 0; i < count; ++i) value = value * 16 + static_cast<unsigned>(ModelDigit(text[at + i]));
  return value;
}

// Row by row, 256 pixels across.
inline std::vector<ModelPixel> ModelPixels(const std::string& tile_text, const std::string& map_text) {
  const std::size_t rows = map_text.size() / 4 / 32;
  std::vector<ModelPixel> pixels;
  for (std::size_t y = 0; y < rows * 8; ++y) {
    for (std::size_t x = 0; x < 256; ++x) {
      const unsigned entry = ModelHex(map_text, 4 * ((y / 8) * 32 + x / 8), 4);
      const std::size_t tile_x = (entry & 0x200) ? 7 - x % 8 : x % 8;
      const std::size_t tile_y = (entry & 0x400) ? 7 - y % 8 : y % 8;
      const std::size_t at = (entry & 0x1FF) * 64 + tile_y * 8 + tile_x;
      pixels.push_back({(entry & 0x800) != 0, at < tile_text.size() ? ModelHex(tile_text, at, 1) : 0});
    }
  }
  return pixels;
}

// The picture, coloured from a palette text of 32 colours of two digits each: red in bits 0-1,
// green in 2-3, blue in 4-5, each level times 85; the second palette is colours 16-31.
inline RgbPicture ModelPicture(const std::string& tile_text, const std::string& map_text,
                               const std::string& palette_text) {
  const std::vector<ModelPixel> pixels = ModelPixels(tile_text, map_text);
  RgbPicture picture{256, pixels.size() / 256, {}};
  for (const ModelPixel& pixel : pixels) {
    const unsigned colour = ModelHex(palette_text, 2 * ((pixel.second_palette ? 16 : 0) + pixel.digit), 2);
    for (unsigned channel = 0; channel < 3; ++channel) {
      picture.rgb.push_back(static_cast<std::uint8_t>(((colour >> (2 * channel)) & 3) * 85));
    }
  }
  return picture;
}

}  // namespace plenthor::testing
