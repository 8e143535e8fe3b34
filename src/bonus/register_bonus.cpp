#include "bonus/register_bonus.h"

#include "bonus/bonus_screen.h"
#include "ui/screen_registry.h"

namespace bonus {

void registerBonusScreens()
{
    for (const Basis basis : {Basis::PerLitre, Basis::Percentage, Basis::Fortnights})
        ui::registerScreen(QLatin1String(basisTexts(basis).screenName),
                           {[basis] { return new BonusScreen(basis); }, ui::ScreenKind::Child});
}

} // namespace bonus
