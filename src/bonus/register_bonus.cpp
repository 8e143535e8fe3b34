/*
 * Registers the bonus screens as child screens under their screen names: one BonusScreen for each
 * basis on each day book, then one RangeBonusScreen per basis.
 */
#include "bonus/register_bonus.h"

#include "bonus/bonus_screen.h"
#include "bonus/range_bonus_screen.h"
#include "ui/screen_registry.h"

namespace bonus {

void registerBonusScreens()
{
    // Each lambda captures its basis and book by value, so each of the six names builds the screen
    // for its own pair.
    for (const DayBook book : {DayBook::Current, DayBook::Legacy})
        for (const Basis basis : {Basis::PerLitre, Basis::Percentage, Basis::Fortnights})
            ui::registerScreen(QLatin1String(basisTexts(basis, book).screenName),
                               {[basis, book] { return new BonusScreen(basis, book); }, ui::ScreenKind::Child});
    for (const Basis basis : {Basis::PerLitre, Basis::Percentage, Basis::Fortnights})
        ui::registerScreen(QLatin1String(rangeTexts(basis).screenName),
                           {[basis] { return new RangeBonusScreen(basis); }, ui::ScreenKind::Child});
}

} // namespace bonus
