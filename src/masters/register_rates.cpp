/*
 * Registers both rate screens as Child screens under their names, each factory building a new
 * screen per call.
 */
#include "masters/register_rates.h"

#include "masters/paise_after_10_fat_screen.h"
#include "masters/rate_settings_screen.h"
#include "ui/screen_registry.h"

namespace masters {

void registerRateScreens()
{
    ui::registerScreen(QStringLiteral("RATE_CHART_OLD_MODEL"),
                       {[] { return new RateSettingsScreen; }, ui::ScreenKind::Child});
    ui::registerScreen(QStringLiteral("PAISE_AFTER_10_FAT"),
                       {[] { return new PaiseAfter10FatScreen; }, ui::ScreenKind::Child});
}

} // namespace masters
