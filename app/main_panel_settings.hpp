// The main panel's fields as the settings record keeps them between runs, and back.
#pragma once

#include "app/export_set_commands.hpp"
#include "app/settings_record.hpp"

namespace plenthor::app {

// Both hold the same seven texts, each in its own order; one table pairs them, so a field cannot
// land in another's slot.
SettingsRecord ToSettingsRecord(const MainPanel& panel);
MainPanel ToMainPanel(const SettingsRecord& record);

}  // namespace plenthor::app
