/*
 * Maps each system screen name to a factory for its screen, so the screen registry can create
 * screens by name. Every entry is registered as a Child screen. The text screens from
 * periodic_report_screens sit beside their Crystal counterparts, and the legacy, member-list and
 * voter-list screens are registered here as well.
 */
#include "registers/register_registers.h"

#include "registers/crystal_register_screens.h"
#include "registers/legacy_report_screens.h"
#include "registers/member_list_screens.h"
#include "registers/periodic_report_screens.h"
#include "ui/screen_registry.h"

namespace registers {

void registerRegisterScreens()
{
    // A fresh screen comes from each call of the factory lambda, not one shared instance.
    const auto child = ui::ScreenKind::Child;
    ui::registerScreen(QStringLiteral("RPT_MONTHLY"), {[] { return new MonthlyScreen; }, child});
    ui::registerScreen(QStringLiteral("RPT_MONTHLY_FORT_NIGHT"), {[] { return new FortnightMonthScreen; }, child});
    ui::registerScreen(QStringLiteral("RPT_MONTHLY_INDIVIDUAL"), {[] { return new IndividualScreen; }, child});
    // The same class as RPT_MONTHLY_INDIVIDUAL, with legacy set to true.
    ui::registerScreen(QStringLiteral("RPT_MONTHLY_INDIVIDUAL_OLD_DATA"),
                       {[] { return new IndividualScreen(true); }, child});
    ui::registerScreen(QStringLiteral("RPT_AQUDANCE_NEW"), {[] { return new AcquittanceTextScreen; }, child});
    ui::registerScreen(QStringLiteral("RPT_SOCIETY_REGISTER_NEW"),
                       {[] { return new CentreRegisterTextScreen; }, child});
    // The three Crystal names share one class; the Register value chooses which register it shows.
    ui::registerScreen(QStringLiteral("RPT_AQUDANCE"),
                       {[] { return new CrystalRegisterScreen(CrystalRegisterScreen::Register::Acquittance); }, child});
    ui::registerScreen(QStringLiteral("RPT_SOCIETY_REGISTER"),
                       {[] { return new CrystalRegisterScreen(CrystalRegisterScreen::Register::Centre); }, child});
    ui::registerScreen(QStringLiteral("RPT_VARENTA"),
                       {[] { return new CrystalRegisterScreen(CrystalRegisterScreen::Register::Yearly); }, child});
    ui::registerScreen(QStringLiteral("RPT_PERIODIC_STATEMENT_OLD_DATA"),
                       {[] { return new LegacyStatementScreen; }, child});
    ui::registerScreen(QStringLiteral("RPT_JANASREE_REPORT"), {[] { return new NomineeListScreen; }, child});
    // The two voter-list names share VoterListScreen and differ only in its bool argument.
    ui::registerScreen(QStringLiteral("VOTER_LIST_REPORT"), {[] { return new VoterListScreen(true); }, child});
    ui::registerScreen(QStringLiteral("VOTER_LIST_REPORT_NEW"), {[] { return new VoterListScreen(false); }, child});
    ui::registerScreen(QStringLiteral("PRODUCERS_LIST_REPORT_NEW"), {[] { return new ProducersListScreen; }, child});
}

} // namespace registers
