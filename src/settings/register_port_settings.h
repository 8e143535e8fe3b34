#pragma once

namespace settings {

// Registers VIEW_SERIAL_PORTS with the screens the menus open.
void registerPortSettingsScreens();

} // namespace settings
