/*
 * Sets the short-date format through one process-wide setter. A non-empty installed setter decides
 * success; otherwise appState() gets "dd/MM/yyyy" and success is reported. forceShortDateOrRefuse
 * adds the critical box on failure.
 */
#include "services/short_date.h"

#include "services/app_state.h"
#include "services/messages.h"

namespace services {
namespace {
std::function<bool()> &setter()
{
    static std::function<bool()> s;
    return s;
}

bool setProgramFormat()
{
    appState().shortDateFormat = QStringLiteral("dd/MM/yyyy");
    return true;
}
} // namespace

void setShortDateSetter(std::function<bool()> s)
{
    setter() = std::move(s);
}

bool forceShortDateFormat()
{
    return setter() ? setter()() : setProgramFormat();
}

bool forceShortDateOrRefuse()
{
    if (forceShortDateFormat())
        return true;
    critical(kRegionalSettingsFailed);
    return false;
}

} // namespace services
