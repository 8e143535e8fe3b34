#include "masters/register.h"

#include "app/screen_registry.h"
#include "masters/bank_details_screen.h"
#include "masters/change_pw_screen.h"
#include "masters/one_row_screen.h"
#include "masters/producers_screen.h"

namespace masters {

void registerMasterScreens()
{
    app::registerScreen(QStringLiteral("SOCIETY"), {[] { return new SocietyScreen; }});
    app::registerScreen(QStringLiteral("BCC"), {[] { return new BccScreen; }});
    app::registerScreen(QStringLiteral("PRODUCERS"), {[] { return new ProducersScreen; }});
    app::registerScreen(QStringLiteral("PRODUCERS_OTHER_DETAILS"), {[] { return new BankDetailsScreen; }});
    app::registerScreen(QStringLiteral("CHANGE_PW"), {[] { return new ChangePwScreen; }});
}

} // namespace masters
