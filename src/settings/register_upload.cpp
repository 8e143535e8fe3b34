/*
 * Registers UPLOAD_VERIFICATIONS, whose factory builds an UploadScreen.
 */
#include "settings/register_upload.h"

#include "settings/upload_screen.h"
#include "ui/screen_registry.h"

namespace settings {

void registerUploadScreens()
{
    ui::registerScreen(QStringLiteral("UPLOAD_VERIFICATIONS"), {[] { return new UploadScreen; }});
}

} // namespace settings
