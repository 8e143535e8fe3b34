#include "settings/register_port_settings.h"

#include "app/screen_registry.h"
#include "settings/port_settings_screen.h"

namespace settings {

void registerPortSettingsScreens()
{
    app::registerScreen(QStringLiteral("VIEW_SERIAL_PORTS"),
                        {[] { return new PortSettingsScreen; }, app::ScreenKind::Child});
}

} // namespace settings
