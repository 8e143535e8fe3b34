#pragma once

namespace settings {

// Registers the screens BACKUP and EXPORT_PATH with the main window's screen registry.
void registerBackupScreens();

} // namespace settings
