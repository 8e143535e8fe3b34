#pragma once

namespace settings {

// Registers the screen DATA_VERIFICATION_NEW with the main window's screen registry.
void registerMigrationScreens();

} // namespace settings
