#pragma once

namespace settings {

// Registers the screen UPLOAD_VERIFICATIONS with the main window's screen registry.
void registerUploadScreens();

} // namespace settings
