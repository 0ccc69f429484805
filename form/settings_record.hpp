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

// The longest start of the UTF-8 `text` that fits in `max_bytes` without splitting a character.
std::string CutText(const std::string& text, std::size_t max_bytes);

}  // namespace plenthor::form
