#include "accounts/register_accounts.h"

#include "accounts/cash_book_screen.h"
#include "accounts/day_account_screen.h"
#include "accounts/entry_report_screen.h"
#include "accounts/loans.h"
#include "accounts/loans_screen.h"
#include "accounts/recoveries.h"
#include "accounts/recoveries_entry_screen.h"
#include "accounts/type_list_screen.h"
#include "accounts/type_lists.h"
#include "services/database.h"
#include "services/schema.h"
#include "ui/screen_registry.h"

namespace accounts {

void registerAccountScreens()
{
    for (const TypeList &list : typeLists())
        ui::registerScreen(list.screen, {[list] { return new TypeListScreen(list); }});
    ui::registerScreen(QStringLiteral("RECOVERIES_ENTRY"),
                       {[] { return new RecoveriesEntryScreen(RecoveriesEntryScreen::Sheet::Recoveries); }});
    // The balance sheet's table is made by code, not shipped; it is made when missing
    // before its screen reads it.
    ui::registerScreen(QStringLiteral("LOAN_BALANCES_ENTRY"), {[] {
                           loanBalanceSheetTable(services::mainDb());
                           return new RecoveriesEntryScreen(RecoveriesEntryScreen::Sheet::LoanBalances);
                       }});
    ui::registerScreen(QStringLiteral("EXPENCES_ENTRY"),
                       {[] { return new DayAccountScreen(DayAccountScreen::Book::Expences); }});
    ui::registerScreen(QStringLiteral("INCOMES_ENTRY"),
                       {[] { return new DayAccountScreen(DayAccountScreen::Book::Incomes); }});
    // The launcher makes FINANCE and FINANCE_RECOVERIES before it shows the screen; a
    // screen opened by its name alone finds them as well.
    ui::registerScreen(QStringLiteral("LOANS_RECOVERIES"), {[] {
                           loanTables(services::mainDb());
                           return new LoansScreen;
                       }});
    ui::registerScreen(QStringLiteral("RPT_EXPENCES"),
                       {[] { return new EntryReportScreen(EntryReportScreen::Kind::Expences); }});
    ui::registerScreen(QStringLiteral("RPT_RECOVERIES_SUMMERY"),
                       {[] { return new EntryReportScreen(EntryReportScreen::Kind::RecoveriesSummary); }});
    ui::registerScreen(QStringLiteral("RPT_RECOVERIES_STATEMENT"),
                       {[] { return new EntryReportScreen(EntryReportScreen::Kind::RecoveriesStatement); }});
    // The launcher makes the six cash book tables before it shows the screen; a screen
    // opened by its name alone finds them as well.
    ui::registerScreen(QStringLiteral("CASH_BOOK"), {[] {
                           services::schema::cashBookTables(services::mainDb());
                           return new CashBookScreen;
                       }});
}

} // namespace accounts
