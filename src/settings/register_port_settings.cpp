/*
 * Registers VIEW_SERIAL_PORTS as a child screen built by a factory with no arguments.
 */
#include "settings/register_port_settings.h"

#include "settings/port_settings_screen.h"
#include "ui/screen_registry.h"

namespace settings {

void registerPortSettingsScreens()
{
    ui::registerScreen(QStringLiteral("VIEW_SERIAL_PORTS"),
                       {[] { return new PortSettingsScreen; }, ui::ScreenKind::Child});
}

} // namespace settings
