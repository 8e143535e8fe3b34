/*
 * Builds the main window's menu bar from one static table, kMenuTree, and runs each item's gate
 * when the item is chosen. buildMainMenu walks the table once, in order, creating menus,
 * separators and actions. It disables items whose screen or report template is not available, and
 * wires only reachable items to run. run applies the entry's Gate, which may refuse through a code
 * prompt, a short-date check or a yes/no question, may apply a schema step before or after the
 * screen, or may open a report template instead; otherwise it shows the entry's screen by name.
 */
#include "app/main_menu.h"

#include "services/access_codes.h"
#include "services/database.h"
#include "services/messages.h"
#include "services/schema.h"
#include "services/short_date.h"
#include "store/producers.h"
#include "ui/handler_guard.h"
#include "ui/screen_registry.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace app {
namespace {

// Menu entries become a QMenu that later entries can name as their parent; Item entries become
// actions; Separator entries become separator actions whose caption is ignored.
enum class Kind { Menu, Item, Separator };

// What an item does before (or after) it shows its screen.
enum class Gate {
    // No check is made; an item with this gate and no screen is never wired, so choosing it does
    // nothing.
    Plain,
    ShortDate,       // the screen builds dates as text
    RateChartCode,   // short date first, then the rate-chart code
    ManualRatesCode, // the code, then RATE_CHART_OLD_MODEL made when missing
    DeletedRecordsCode,
    StatementEntryCode,
    AskDeleteDayBook,
    SchemaFirst,   // the entry's schema step, then the screen
    SchemaAfter,   // the screen, then the step: the screen's own opening sees the old table
    ProducersList, // a report template, not a screen
    Hidden,        // never visible and wired to nothing; whatever is under it as well
};

using SchemaStep = void (*)(const QSqlDatabase &);

// One row of kMenuTree; the defaulted last three fields let menus and plain items leave out
// screen, gate and step.
struct MenuEntry {
    Kind kind;
    const char *parent; // nullptr: stands on the menu bar itself
    const char *name;
    const char *caption;
    // Registry name of the screen that run shows; nullptr for menus, separators and the few items
    // that have no screen.
    const char *screen = nullptr;
    Gate gate = Gate::Plain;
    // Called with the main database by SchemaFirst and SchemaAfter; run calls it without a null
    // check, so those gates need it set.
    SchemaStep step = nullptr;
};

// In display order; a parent always comes before its entries.
const MenuEntry kMenuTree[] = {
    {Kind::Menu, nullptr, "mnuMasters", "MasterS"},
    {Kind::Item, "mnuMasters", "mnuBCCDetails", "BCC Details", "BCC"},
    {Kind::Item, "mnuMasters", "mnuSociety", "Center Details", "SOCIETY"},
    {Kind::Item, "mnuMasters", "mnuProducers", "New Registration", "PRODUCERS"},
    {Kind::Item, "mnuMasters", "mnuTypesOfIncomes", "Types Of Incomes", "INCOMES_MASTER", Gate::Hidden},
    {Kind::Item, "mnuMasters", "mnuExpenceTypes", "Types Of Expences", "EXPENCES_MASTER"},
    {Kind::Item, "mnuMasters", "mnuRecoveriesMaster", "Types Of Recoveries", "RECOVERIES_MASTER"},
    {Kind::Item, "mnuMasters", "mnuDairyArrears", "--------Types Of Dairy Arrears", "DAIRY_ARREARS_MASTER",
     Gate::SchemaFirst, &services::schema::dairyArrearsTable},
    {Kind::Item, "mnuMasters", "mnuDairyRecoveries", "--------Types Of Dairy Recoveries", "DAIRY_RECOVERIES_MASTER",
     Gate::SchemaFirst, &services::schema::dairyRecoveriesTable},
    {Kind::Item, "mnuMasters", "mnuProducersBalance", "---Producers Loan Balance", "LOAN_BALANCES_ENTRY", Gate::Hidden},
    {Kind::Item, "mnuMasters", "mnuBankPassword", "Bank Details Entry Password", "CHANGE_PW", Gate::SchemaFirst,
     &services::schema::bankPasswordTable},
    {Kind::Item, "mnuMasters", "mnuDataExportPath", "------------Data Export Path", "EXPORT_PATH"},

    {Kind::Menu, nullptr, "mnuRates", "RateS"},
    {Kind::Item, "mnuRates", "mnuLocalSaleRates", "Local Sale Rates", "LOCAL_SALE_RATES"},
    {Kind::Item, "mnuRates", "mnuSampleMilkRates", "Sample Milk Rates", "SAMPLE_SALE_RATES", Gate::ShortDate},
    {Kind::Item, "mnuRates", "mnuDairyInvoiceRates", "Dairy Invoice Rates", "DAIRY_INVOICE_RATES", Gate::ShortDate},
    {Kind::Item, "mnuRates", "mnuImportRateChart", "----LR Based Rate Chart", "EXCEL_TO_ACCESS", Gate::RateChartCode},
    {Kind::Item, "mnuRates", "mnuPercentageAfter10PercentageFat", "----Paise For Excess FAT", "PAISE_AFTER_10_FAT"},
    {Kind::Item, "mnuRates", "mnuOldModelRateChart", "MANUAL RATES FEEDING", "RATE_CHART_OLD_MODEL",
     Gate::ManualRatesCode},

    {Kind::Menu, nullptr, "mnuReports", "ReportS"},
    {Kind::Item, "mnuReports", "mnuDayBookReportNew", "Day Book Report", "RPT_DAY_BOOK_NEW"},
    {Kind::Item, "mnuReports", "mnuLocalSalesReport", "Local Sales Report", "RPT_LOCAL_SALES"},
    {Kind::Item, "mnuReports", "mnuSampleSalesReportNew", "Sample Sales Report", "RPT_SAMPLE_SALES_NEW"},
    {Kind::Item, "mnuReports", "mnuDairyRegisterReportOther", "Dairy Register Report", "RPT_DAIRY_REGISTER_NEW_REPORT"},
    {Kind::Item, "mnuReports", "mnuCenterRegisterReportNew", "Center Register Report", "RPT_SOCIETY_REGISTER_NEW"},
    {Kind::Item, "mnuReports", "mnuStatementReportNew", "-------Statement Report", "RPT_STATEMENT_NEW"},
    {Kind::Item, "mnuReports", "mnuAbstractReportNew", "-------Abstract Report", "RPT_ABSTRACT_NEW"},
    {Kind::Item, "mnuReports", "mnuPaymentReportNew", "-------Payment Report", "RPT_PAYMENTS_NEW"},
    {Kind::Item, "mnuReports", "mnuAqudanceReportNew", "-------Aqudance Report", "RPT_AQUDANCE_NEW"},
    {Kind::Item, "mnuReports", "mnuExcessRateAmountReport", "Excess Rate Amount Report", "RPT_EXCESS_RATE_AMOUNT"},
    {Kind::Separator, "mnuReports", "mnu10", "-"},
    {Kind::Item, "mnuReports", "mnuRecoveriesSummyReport", "Recoveries Summery Report", "RPT_RECOVERIES_SUMMERY"},
    {Kind::Item, "mnuReports", "mnuRecoveriesStatementReport", "Recoveries Statement Report",
     "RPT_RECOVERIES_STATEMENT"},
    {Kind::Separator, "mnuReports", "mnu22", "-"},
    {Kind::Item, "mnuReports", "mnuMonthlyReportFNBifurcation", "----Monthly Statement FN Report",
     "RPT_MONTHLY_FORT_NIGHT"},
    {Kind::Item, "mnuReports", "mnuMonthlyStatementReport", "----Monthly Statement Report", "RPT_MONTHLY"},
    {Kind::Item, "mnuReports", "mnuMonthlyStatementReportIndividual", "----Monthly Statement Producers",
     "RPT_MONTHLY_INDIVIDUAL"},
    {Kind::Separator, "mnuReports", "mnu33", "-"},
    {Kind::Item, "mnuReports", "mnuStatementAbstractReport", "FN Ltrs / Amounts / Averages / Recoveries",
     "RPT_ABSTRACT_STATEMENT_REPORT"},
    {Kind::Item, "mnuReports", "mnuBonusReportAmountAndMonth", "-------Bonus Calculation (Amount/FN's)",
     "RPT_BONUS_CALCULATION_MONTHS", Gate::Hidden},
    {Kind::Item, "mnuReports", "mnuBonusCalculation", "-------Bonus Calculation (Rs Per Ltr Basis)",
     "RPT_BONUS_CALCULATION_RS_PER_LITER", Gate::Hidden},
    {Kind::Item, "mnuReports", "mnuBonusReportPercentageBasis", "-------Bonus Calculation (Percentage Basis)",
     "RPT_BONUS_CALCULATION_PERCENTAGE_NEW", Gate::Hidden},
    {Kind::Separator, "mnuReports", "mnu44", "-"},
    {Kind::Item, "mnuReports", "mnuVoterListReportNew", "Voters List Report", "VOTER_LIST_REPORT_NEW"},
    {Kind::Item, "mnuReports", "mnuProducersListReport", "Producers List Report", "PRODUCERS_LIST_REPORT_NEW"},
    {Kind::Separator, "mnuReports", "mnu45", "-"},
    {Kind::Item, "mnuReports", "mnuExpencesReport", "-------Expences Report", "RPT_EXPENCES"},
    {Kind::Item, "mnuReports", "mnuBankStatement", "Bank Statement", "RPT_BANK_STATEMENT"},

    {Kind::Menu, nullptr, "mnuOldData", "BonuS ReportS"},
    {Kind::Menu, "mnuOldData", "mnuOldDataBonus", "Old Data"},
    {Kind::Item, "mnuOldDataBonus", "mnuJanasreeeReport", "Janasree Report", "RPT_JANASREE_REPORT", Gate::Hidden},
    {Kind::Item, "mnuOldDataBonus", "mnuVoterListReport", "Voter List Report", "VOTER_LIST_REPORT"},
    {Kind::Item, "mnuOldDataBonus", "mnuPeriodicStatementReportNew", "Periodic Statement Report",
     "RPT_PERIODIC_STATEMENT_OLD_DATA"},
    {Kind::Item, "mnuOldDataBonus", "mnuBonusCalculationPercentageOnAmount", "Bonus Calculation (%) On Amt",
     "BONUS_CALCULATION_REPORT_BY_PERCENTAGE"},
    {Kind::Item, "mnuOldDataBonus", "mnuBonusCalculationOnRsPerLtr", "Bonus Calculation On ( Rs / Ltr )",
     "BONUS_CALCULATION_REPORT_BY_LITERS"},
    {Kind::Item, "mnuOldDataBonus", "mnuBonusCalculationReportNew", "Bonus Calculation On ( Amt / FN's )",
     "BONUS_CALCULATION_REPORT_BY_MONTHS"},
    {Kind::Item, "mnuOldDataBonus", "mnuOldDataPeriodicStatementIndividual", "Periodic Statement Report (Individual)",
     "RPT_MONTHLY_INDIVIDUAL_OLD_DATA"},
    {Kind::Menu, "mnuOldData", "mnuNewData", "New Data"},
    {Kind::Item, "mnuNewData", "mnuBonusNewPercentage", "Bonus Calculation (%) On Amt",
     "BONUS_CALCULATION_REPORT_BY_PERCENTAGE_NEW_DATA", Gate::SchemaAfter, &services::schema::reportIfscColumn},
    {Kind::Item, "mnuNewData", "mnuBonusNewLiters", "Bonus Calculation On ( Rs / Ltr )",
     "BONUS_CALCULATION_REPORT_BY_LITERS_NEW_DATA", Gate::SchemaAfter, &services::schema::reportIfscColumn},
    {Kind::Item, "mnuNewData", "mnuNewBonusFNS", "Bonus Calculation On ( Amt / FN's) ",
     "BONUS_CALCULATION_REPORT_BY_MONTHS_NEW_DATA", Gate::SchemaAfter, &services::schema::reportIfscColumn},

    {Kind::Menu, nullptr, "mnuOldDataReport", "Old Reports", nullptr, Gate::Hidden},
    {Kind::Item, "mnuOldDataReport", "mnuYearlyForVarenta", "Yearly (For Varenta)", "RPT_VARENTA"},

    {Kind::Menu, nullptr, "mnuVerification", "VerificationS"},
    {Kind::Item, "mnuVerification", "mnuDaybookverificationLater", "Double Entries", "DAY_BOOK_VERIFICATION_LATER"},
    {Kind::Item, "mnuVerification", "mnuFatLRRateVerification", "FAT / LR / RATE",
     "RPT_FAT_LR_RATE_VERIFICATION_REPORT"},
    {Kind::Item, "mnuVerification", "mnuCopyData", "Data Verification", "DATA_VERIFICATION_NEW"},

    {Kind::Item, nullptr, "mnuBackUP", "BackUP", "BACKUP"},
    {Kind::Item, nullptr, "mnuPortSettings", "PorT SettingS", "VIEW_SERIAL_PORTS"},
    {Kind::Item, nullptr, "mnuNA", "AM-PM SearcH", "DAY_BOOK_VERIFICATION_AMPM"},

    // Named mnuQuit, yet it is the spreadsheet-style reports menu: nothing here ends the program.
    {Kind::Menu, nullptr, "mnuQuit", "XLReportS"},
    {Kind::Item, "mnuQuit", "mnuXLDayBook", "Day Book", "RPT_DAY_BOOK"},
    {Kind::Item, "mnuQuit", "mnuDairyAcknowledgementValues", "Dairy Register", "RPT_DAIRY_ACKNOWLEDGEMENT_VALUES"},
    {Kind::Item, "mnuQuit", "mnuDairyAcknowledgement", "Center Register", "RPT_SOCIETY_REGISTER"},
    {Kind::Item, "mnuQuit", "mnuXLStatement", "Abstract / Statement", "RPT_STATEMENT"},
    {Kind::Item, "mnuQuit", "mnuXLPaymentReport", "Payment Report", "RPT_PAYMENTS"},
    {Kind::Item, "mnuQuit", "mnuXLAqudanceReport", "Aqudance Report", "RPT_AQUDANCE"},
    {Kind::Item, "mnuQuit", "mnuSampleSalesReport", "Sample Sales Report", "RPT_SAMPLE_SALES"},
    {Kind::Item, "mnuQuit", "mnuProducersList", "Producers List Report", nullptr, Gate::ProducersList},
    {Kind::Item, "mnuQuit", "mnuProducersBankStatement", "Bank Statement Report", "RPT_PRODUCERS_BANK_STATEMENT"},
    {Kind::Item, "mnuQuit", "mnuDeletedRecordsFromDayBook", "Deleted Records Report", "RPT_DELETED_LIST",
     Gate::DeletedRecordsCode},

    {Kind::Menu, nullptr, "mnuOnError", "On ErroR", nullptr, Gate::Hidden},
    {Kind::Item, "mnuOnError", "mnuDayBookEntryOnError", "Day Book Entry"},
    {Kind::Item, "mnuOnError", "mnuEditDayBook", "--Edit Day Book", nullptr, Gate::Hidden},

    {Kind::Menu, nullptr, "mnuOthers", "XtraS", nullptr, Gate::Hidden},
    {Kind::Item, "mnuOthers", "mnuAbstractReportNewReport", "Abstract Report", "RPT_ABSTRACT_NEW_REPORT"},
    {Kind::Item, "mnuOthers", "mnuDairyRegisterNew", "Dairy Register Report", "RPT_DAIRY_REGISTER_NEW"},

    {Kind::Item, nullptr, "mnuDeleteDayBook", "DeletE DaY BooK", "DELETE_DAY_BOOK", Gate::AskDeleteDayBook},
    {Kind::Item, nullptr, "mnuStatementEntry", "StatemenT EntrY", "CONSOLIDATED_MILK_ENTRY", Gate::StatementEntryCode},
};

// Asks for the given access code with shared prompt and error captions; run goes on only when this
// returns true.
bool askCode(services::AccessCode code)
{
    return services::askAndCheckAccessCode(code, QStringLiteral("Enter Code"), QStringLiteral("Invalid Code"));
}

// The list template reads `society`; this program keeps a single centre, so every
// producer is put under centre 1 first. A failing update is reported but the list still
// opens on what the table holds.
void openProducersList()
{
    ui::runGuarded([] { store::placeProducersInOneCentre(services::mainDb()); });
    ui::openReportTemplate(QStringLiteral("PRODUCERS_LIST"));
}

// Carries out one chosen entry: each gate either returns early, which leaves the screen unopened,
// or breaks out of the switch to reach the single showScreen at the end.
void run(const MenuEntry &entry)
{
    // A null entry.screen becomes an empty string; entries without a screen either are never wired
    // or leave before any showScreen, so the empty name is never shown.
    const QString screen = QString::fromLatin1(entry.screen);
    switch (entry.gate) {
    case Gate::Plain:
        break;
    case Gate::ShortDate:
        if (!services::forceShortDateOrRefuse())
            return;
        break;
    // The short-date check comes first and || stops at its failure, so the rate-chart code is only
    // asked for once dates have been forced to the short form.
    case Gate::RateChartCode:
        if (!services::forceShortDateOrRefuse() ||
            !services::askAndCheckAccessCode(services::AccessCode::RateChart, QStringLiteral("Enter Rate Chart Code"),
                                             QStringLiteral("Invalid Rate Code")))
            return;
        break;
    case Gate::ManualRatesCode:
        if (!askCode(services::AccessCode::ManualRates))
            return;
        // The table step runs only after the code is accepted, so a wrong code leaves the database
        // unchanged.
        services::schema::rateChartOldModelTable(services::mainDb());
        break;
    case Gate::DeletedRecordsCode:
        if (!askCode(services::AccessCode::DeletedRecords))
            return;
        break;
    case Gate::StatementEntryCode:
        if (!askCode(services::AccessCode::StatementEntry))
            return;
        break;
    case Gate::AskDeleteDayBook:
        if (!services::askYesNo(QStringLiteral("This Screen Allows You To Delete The Complete Day Book?")))
            return;
        break;
    // The schema step runs before showScreen, so the screen's opening already sees what the step
    // changed; for example, mnuDairyArrears runs dairyArrearsTable, then shows
    // DAIRY_ARREARS_MASTER.
    case Gate::SchemaFirst:
        entry.step(services::mainDb());
        break;
    case Gate::SchemaAfter:
        ui::showScreen(screen);
        entry.step(services::mainDb());
        // Returns rather than breaks: the screen is already shown, and falling through would call
        // showScreen a second time.
        return;
    case Gate::ProducersList:
        // This entry has no screen; it opens a report template and returns before showScreen.
        openProducersList();
        return;
    case Gate::Hidden:
        // buildMainMenu never wires hidden entries, so nothing from the menu reaches this case; it
        // shows nothing.
        return;
    }
    ui::showScreen(screen);
}

// Decides whether an item is enabled. The producers list needs a report template opener, and an
// entry without a screen counts as available. Any other entry needs its screen factory registered
// already; for example, a screen name with no factory yields a disabled item.
bool available(const MenuEntry &entry)
{
    if (entry.gate == Gate::ProducersList)
        return ui::reportTemplateOpenerExists();
    return !entry.screen || ui::screenExists(QString::fromLatin1(entry.screen));
}

} // namespace

// Single pass over kMenuTree: because a parent always precedes its entries, each entry's owner is
// already in menus when the entry is reached.
void buildMainMenu(QMenuBar *bar)
{
    QHash<QString, QMenu *> menus;
    QSet<QString> unreachable; // hidden, or under a hidden menu
    for (const MenuEntry &entry : kMenuTree) {
        const QString name = QString::fromLatin1(entry.name);
        const QString caption = QString::fromLatin1(entry.caption);
        const QString parentName = QString::fromLatin1(entry.parent);
        // A null parent puts the entry straight on the bar, as with mnuBackUP; otherwise the QMenu
        // made earlier for that parent owns it. An unknown parent name gives a null owner, which
        // the assert catches in debug builds.
        QWidget *owner = entry.parent ? static_cast<QWidget *>(menus.value(parentName)) : bar;
        Q_ASSERT(owner);
        // Hiddenness spreads down the tree: an entry is unreachable when it is hidden itself or
        // its parent is unreachable. For example, mnuYearlyForVarenta has a Plain gate but sits
        // under the hidden mnuOldDataReport, so it is marked unreachable and never wired.
        if (entry.gate == Gate::Hidden || unreachable.contains(parentName))
            unreachable.insert(name);

        QAction *action = nullptr;
        switch (entry.kind) {
        case Kind::Menu: {
            auto *menu = new QMenu(caption, owner);
            menu->setObjectName(name);
            menus.insert(name, menu);
            // The submenu enters its owner through its menuAction; the menu is stored by name so
            // that later entries can use it as their parent.
            action = menu->menuAction();
            break;
        }
        case Kind::Separator:
            // The table's caption "-" is not used; the action is made a separator instead.
            action = new QAction(owner);
            action->setSeparator(true);
            break;
        case Kind::Item:
            action = new QAction(caption, owner);
            // Enabling and wiring are separate: an unreachable item can still be enabled, but it
            // gets no handler.
            action->setEnabled(available(entry));
            // An item is connected only when it is reachable and has either a screen or a gate to
            // run; mnuDayBookEntryOnError has neither and sits under a hidden menu, so it stays
            // unconnected.
            if (!unreachable.contains(name) && (entry.screen || entry.gate != Gate::Plain))
                QObject::connect(action, &QAction::triggered, action, ui::guarded([&entry] { run(entry); }));
            break;
        }
        // Every action, including a submenu's menuAction, takes the entry's name, so a menu can be
        // found by objectName both as a QMenu and as an action.
        action->setObjectName(name);
        // Only the hidden entry itself is made invisible; its entries stay visible inside a menu
        // that is never shown.
        action->setVisible(entry.gate != Gate::Hidden);
        owner->addAction(action);
    }
}

} // namespace app
