// One table pairs each field of the main panel with its slot of the settings record.
#include "app/main_panel_settings.hpp"

#include <array>

namespace plenthor::app {
namespace {

// Copies the panel's texts to a settings record and back by walking one table of member pointer
// pairs. Both directions use the same rows, so a new row is carried both ways, while a field
// without a row keeps its default in the result.
struct SharedText {
  std::string MainPanel::*panel;
  std::string SettingsRecord::*record;
};

// The size must match the rows: a missing row would leave null member pointers for the loops to
// follow.
constexpr std::array<SharedText, 7> kSharedTexts = {{
    {&MainPanel::tile_file, &SettingsRecord::tile_file},
    {&MainPanel::map_file, &SettingsRecord::map_file},
    {&MainPanel::palette_file, &SettingsRecord::palette_file},
    {&MainPanel::label, &SettingsRecord::label},
    {&MainPanel::max_ram, &SettingsRecord::max_ram},
    {&MainPanel::base_path, &SettingsRecord::base_path},
    {&MainPanel::export_folder, &SettingsRecord::export_folder},
}};

}  // namespace

SettingsRecord ToSettingsRecord(const MainPanel& panel) {
  SettingsRecord record;
  for (const SharedText& text : kSharedTexts) record.*text.record = panel.*text.panel;
  return record;
}

MainPanel ToMainPanel(const SettingsRecord& record) {
  MainPanel panel;
  for (const SharedText& text : kSharedTexts) panel.*text.panel = record.*text.record;
  return panel;
}

}  // namespace plenthor::app
