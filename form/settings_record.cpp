// The settings record's bytes: each text of the main panel in its slot, the length byte first.
#include "form/settings_record.hpp"

#include <algorithm>

namespace plenthor::form {
namespace {

static_assert(kSettingsRecordBytes == 1552, "Plenthor.cfg keeps its size between versions");

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string CutText(const std::string& text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
  std::size_t length = max_bytes;
  // Back up to the lead byte of the character the cut falls in.
  while (length > 0 && IsContinuationByte(text[length])) --length;
  return text.substr(0, length);
}

SettingsBytes EncodeSettingsRecord(const app::MainPanel& panel) {
  SettingsBytes bytes{};
  for (std::size_t slot = 0; slot < kMainPanelTexts.size(); ++slot) {
    const MainPanelText& text = kMainPanelTexts[slot];
    const std::size_t offset = SlotOffset(slot);
    const std::string kept = CutText(panel.*text.field, text.slot_bytes - 1);
    bytes[offset] = static_cast<std::uint8_t>(kept.size());
    std::copy(kept.begin(), kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1));
  }
  return bytes;
}

app::MainPanel DecodeSettingsRecord(std::span<const std::uint8_t, kSettingsRecordBytes> bytes) {
  app::MainPanel panel;
  for (std::size_t slot = 0; slot < kMainPanelTexts.size(); ++slot) {
    const MainPanelText& text = kMainPanelTexts[slot];
    const std::size_t offset = SlotOffset(slot);
    const std::size_t length = std::min<std::size_t>(bytes[offset], text.slot_bytes - 1);
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1);
    panel.*text.field = std::string(first, first + static_cast<std::ptrdiff_t>(length));
  }
  return panel;
}

}  // namespace plenthor::form
