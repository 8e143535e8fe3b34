#include "masters/register_rates.h"

#include "app/screen_registry.h"
#include "masters/paise_after_10_fat_screen.h"
#include "masters/rate_settings_screen.h"

namespace masters {

void registerRateScreens()
{
    app::registerScreen(QStringLiteral("RATE_CHART_OLD_MODEL"),
                        {[] { return new RateSettingsScreen; }, app::ScreenKind::Child});
    app::registerScreen(QStringLiteral("PAISE_AFTER_10_FAT"),
                        {[] { return new PaiseAfter10FatScreen; }, app::ScreenKind::Child});
}

} // namespace masters
