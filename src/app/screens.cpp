#include "app/screen_registry.h"
#include "daybook/entry_screen.h"
#include "daybook/older_entry_screen.h"
#include "masters/register.h"
#include "services/report_viewer.h"
#include "settings/rate_chart_import_screen.h"
#include "settings/register_backup.h"

namespace app {

void registerAllScreens()
{
    // Each screen of the program adds its factory here as it comes to be built.
    daybook::registerManualEntryScreen();
    daybook::registerOlderEntryScreen();
    masters::registerMasterScreens();
    services::registerReportViewer();
    settings::registerBackupScreens();
    settings::registerRateChartScreens();
}

} // namespace app
