/*
 * Registers the five master screens under their menu names with the screen registry. Each factory
 * makes a new screen on every call, and none of them is given a screen kind.
 */
#include "masters/register.h"

#include "masters/bank_details_screen.h"
#include "masters/change_pw_screen.h"
#include "masters/one_row_screen.h"
#include "masters/producers_screen.h"
#include "ui/screen_registry.h"

namespace masters {

void registerMasterScreens()
{
    ui::registerScreen(QStringLiteral("SOCIETY"), {[] { return new SocietyScreen; }});
    ui::registerScreen(QStringLiteral("BCC"), {[] { return new BccScreen; }});
    ui::registerScreen(QStringLiteral("PRODUCERS"), {[] { return new ProducersScreen; }});
    ui::registerScreen(QStringLiteral("PRODUCERS_OTHER_DETAILS"), {[] { return new BankDetailsScreen; }});
    ui::registerScreen(QStringLiteral("CHANGE_PW"), {[] { return new ChangePwScreen; }});
}

} // namespace masters
