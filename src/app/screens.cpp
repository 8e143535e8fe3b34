/*
 * Gathers each module's screen registration into registerAllScreens, which main calls before the
 * main window exists. It must run before the menu bar is built, since buildMainMenu disables any
 * item whose screen has no factory at that moment.
 */
#include "app/screens.h"
#include "accounts/register_accounts.h"
#include "bonus/register_bonus.h"
#include "daybook/register_daybook.h"
#include "masters/register.h"
#include "masters/register_rates.h"
#include "registers/register_registers.h"
#include "review/register_review.h"
#include "sales/register_sales.h"
#include "settings/rate_chart_import_screen.h"
#include "settings/register_backup.h"
#include "settings/register_migration.h"
#include "settings/register_port_settings.h"
#include "settings/register_upload.h"
#include "statements/register_statements.h"
#include "ui/report_viewer.h"

namespace app {

// A new screen is registered through one of these calls; a factory registered after the menu is
// built leaves its menu item disabled.
void registerAllScreens()
{
    // Each screen of the program adds its factory here as it comes to be built.
    accounts::registerAccountScreens();
    bonus::registerBonusScreens();
    daybook::registerDaybookScreens();
    masters::registerMasterScreens();
    masters::registerRateScreens();
    registers::registerRegisterScreens();
    review::registerReviewScreens();
    sales::registerSalesScreens();
    ui::registerReportViewer();
    settings::registerBackupScreens();
    settings::registerPortSettingsScreens();
    settings::registerUploadScreens();
    settings::registerMigrationScreens();
    settings::registerRateChartScreens();
    statements::registerStatementScreens();
}

} // namespace app
