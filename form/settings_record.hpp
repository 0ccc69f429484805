// The settings record: the main panel's seven texts in length-prefixed slots, 1552 bytes, as stored
// in "Plenthor.cfg".
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "app/export_set_commands.hpp"
#include "form/main_panel_texts.hpp"

namespace plenthor::form {

using SettingsBytes = std::array<std::uint8_t, kSettingsRecordBytes>;

// Each text is cut to its slot (255 bytes, 15 for the RAM budget) without splitting a UTF-8
// character, the window's texts being UTF-8 on every platform. The bytes after a text's characters
// are zero. The listing syntax is not kept.
SettingsBytes EncodeSettingsRecord(const app::MainPanel& panel);

// A length byte larger than its slot holds is read as the most the slot holds. Every text comes
// from its slot, the RAM budget too: an empty one stays empty.
app::MainPanel DecodeSettingsRecord(std::span<const std::uint8_t, kSettingsRecordBytes> bytes);

// How a cut treats the text's bytes.
enum class TextEncoding {
  kUtf8,   // a cut never splits a character
  kBytes,  // a cut falls where the count does
};

// The longest start of `text` that fits in `max_bytes`.
std::string CutText(const std::string& text, std::size_t max_bytes, TextEncoding encoding);

}  // namespace plenthor::form
