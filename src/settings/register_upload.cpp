#include "settings/register_upload.h"

#include "app/screen_registry.h"
#include "settings/upload_screen.h"

namespace settings {

void registerUploadScreens()
{
    app::registerScreen(QStringLiteral("UPLOAD_VERIFICATIONS"), {[] { return new UploadScreen; }});
}

} // namespace settings
