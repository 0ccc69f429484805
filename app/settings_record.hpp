// The settings record: seven length-prefixed text slots, 1552 bytes, as stored in "Plenthor.cfg".
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace plenthor::app {

inline constexpr std::size_t kSettingsRecordBytes = 1552;

struct SettingsRecord {
  std::string tile_file;
  std::string map_file;
  std::string palette_file;
  std::string export_folder;
  std::string base_path;
  std::string label;
  std::string max_ram;
};

using SettingsBytes = std::array<std::uint8_t, kSettingsRecordBytes>;

// Each text is cut to its slot (255 bytes, 15 for the RAM budget); with `utf8` the cut never
// splits a character. The bytes after a text's characters are zero.
SettingsBytes EncodeSettingsRecord(const SettingsRecord& record, bool utf8);

// A length byte larger than its slot holds is read as the most the slot holds.
SettingsRecord DecodeSettingsRecord(std::span<const std::uint8_t, kSettingsRecordBytes> bytes);

// The longest start of `text` that fits in `max_bytes`, not splitting a UTF-8 character when `utf8`.
std::string CutText(const std::string& text, std::size_t max_bytes, bool utf8);

}  // namespace plenthor::app
