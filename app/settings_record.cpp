// Layout of the settings record: slot offsets and sizes, the length byte first.
#include "app/settings_record.hpp"

#include <algorithm>

namespace plenthor::app {
namespace {

// Packs the settings texts into a fixed block of bytes and reads them back. Encoding and decoding
// both walk kSlots, so the two directions share one layout. The length byte takes the first byte
// of a slot, which leaves one byte less for text; CutText shortens what does not fit.
constexpr std::size_t kTextSlotBytes = 256;
constexpr std::size_t kRamSlotBytes = 16;

struct Slot {
  std::size_t offset;
  std::size_t bytes;
  std::string SettingsRecord::*text;
};

// The slots lie end to end and finish at 1536 + 16 = 1552, the record size. Moving one would
// misread files already stored.
constexpr std::array<Slot, 7> kSlots = {{
    {0, kTextSlotBytes, &SettingsRecord::tile_file},
    {256, kTextSlotBytes, &SettingsRecord::map_file},
    {512, kTextSlotBytes, &SettingsRecord::palette_file},
    {768, kTextSlotBytes, &SettingsRecord::export_folder},
    {1024, kTextSlotBytes, &SettingsRecord::base_path},
    {1280, kTextSlotBytes, &SettingsRecord::label},
    {1536, kRamSlotBytes, &SettingsRecord::max_ram},
}};

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string CutText(const std::string& text, std::size_t max_bytes, bool utf8) {
  if (text.size() <= max_bytes) return text;
  // The text is longer than max_bytes here, so text[length] exists. Bytes 61 C3 A9 cut to 2 stop
  // before A9, a continuation byte, so the length drops to 1.
  std::size_t length = max_bytes;
  if (utf8) {
    // Back up to the lead byte of the character the cut falls in.
    while (length > 0 && IsContinuationByte(text[length])) --length;
  }
  return text.substr(0, length);
}

SettingsBytes EncodeSettingsRecord(const SettingsRecord& record, bool utf8) {
  SettingsBytes bytes{};
  for (const Slot& slot : kSlots) {
    const std::string text = CutText(record.*slot.text, slot.bytes - 1, utf8);
    bytes[slot.offset] = static_cast<std::uint8_t>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) bytes[slot.offset + 1 + i] = static_cast<std::uint8_t>(text[i]);
  }
  return bytes;
}

SettingsRecord DecodeSettingsRecord(std::span<const std::uint8_t, kSettingsRecordBytes> bytes) {
  SettingsRecord record;
  for (const Slot& slot : kSlots) {
    // A stored length of 200 in the 16-byte slot is read as 15, which keeps the copy inside the
    // slot.
    const std::size_t length = std::min<std::size_t>(bytes[slot.offset], slot.bytes - 1);
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(slot.offset + 1);
    record.*slot.text = std::string(first, first + static_cast<std::ptrdiff_t>(length));
  }
  return record;
}

}  // namespace plenthor::app
