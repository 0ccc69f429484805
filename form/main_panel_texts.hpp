// The main panel's seven texts in one table: the field that holds each, the control that shows it and
// its slot in the settings record, so a text cannot land in another's control or slot.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "app/export_set_commands.hpp"
#include "form/form_layout.hpp"

namespace plenthor::form {

inline constexpr std::size_t kTextSlotBytes = 256;
inline constexpr std::size_t kRamSlotBytes = 16;

struct MainPanelText {
  std::string app::MainPanel::*field;
  std::optional<ControlName> control;  // none for the run-wide values beside the controls
  std::size_t slot_bytes;              // the length byte and the most the slot holds after it
};

// In the record's order; the three file fields come first.
inline constexpr std::array<MainPanelText, 7> kMainPanelTexts = {{
    {&app::MainPanel::tile_file, kTileFileEdit, kTextSlotBytes},
    {&app::MainPanel::map_file, kMapFileEdit, kTextSlotBytes},
    {&app::MainPanel::palette_file, kPalFileEdit, kTextSlotBytes},
    {&app::MainPanel::export_folder, std::nullopt, kTextSlotBytes},
    {&app::MainPanel::base_path, std::nullopt, kTextSlotBytes},
    {&app::MainPanel::label, kFileLabelEdit, kTextSlotBytes},
    {&app::MainPanel::max_ram, kMaxRamEdit, kRamSlotBytes},
}};
inline constexpr std::size_t kFileTextCount = 3;

// Where the text at `index` of the table starts in the record: after the slots before it.
constexpr std::size_t SlotOffset(std::size_t index) {
  std::size_t offset = 0;
  for (std::size_t i = 0; i < index; ++i) offset += kMainPanelTexts[i].slot_bytes;
  return offset;
}

inline constexpr std::size_t kSettingsRecordBytes = SlotOffset(kMainPanelTexts.size());

}  // namespace plenthor::form
