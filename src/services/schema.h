#pragma once
// The schema of both databases and every upgrade the program runs on them. Each step is
// idempotent (a table created only when missing, a column added only when absent), so
// that the steps can run at every start and a real failure is never mistaken for "already
// done": such a failure is logged and the next step runs, as the program always did.
//
// Column types: texts are TEXT(width) COLLATE NOCASE (255 where no width is fixed),
// numbers and amounts REAL, dates DATE_TEXT holding ISO text; the amount of
// STATEMENT_ABSTRACT_REPORT, which holds numbers and the NEFT sheet's texts, has no type.

#include <QSqlDatabase>

namespace services::schema {

// The tables the installed database always brought with it (created when missing).
void createShippedTables(const QSqlDatabase &main, const QSqlDatabase &snf);

// Start-up: PRINTER, BCC and the three added MILK_RECEIPTS columns.
void startupGroup1(const QSqlDatabase &main);
// The launcher: the receipt and audit indexes over date and session.
void launcherIndexes(const QSqlDatabase &main);
// Start-up: the settings and dairy type-list tables.
void startupGroup2(const QSqlDatabase &main);

// The upgrades that run when a screen is opened.
void bankPasswordTable(const QSqlDatabase &main);
void dairyArrearsTable(const QSqlDatabase &main);
void dairyRecoveriesTable(const QSqlDatabase &main);
void rateChartOldModelTable(const QSqlDatabase &main);
void reportIfscColumn(const QSqlDatabase &main);
void loanTables(const QSqlDatabase &main);
void loanBalanceSheetTable(const QSqlDatabase &main);
void localSaleRatesTable(const QSqlDatabase &main);
void localSalesTable(const QSqlDatabase &main);
void cashBookTables(const QSqlDatabase &main);

} // namespace services::schema
