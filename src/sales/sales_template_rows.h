#pragma once
// The work tables of the sales templates: SAMPLE_SALES_REPORT refilled with the sample
// sales of a period, and DAIRY_INVOICE_REPORT with the dairy's invoices of a period
// beside the society's own totals of the same day, session and milk type.

#include <QDate>
#include <QSqlDatabase>
#include <functional>

namespace sales {

// A row per day, session and milk type of the sample sales, the sales without litres
// left out. `dayDone` is told the count of days done.
void fillSampleSalesRows(const QSqlDatabase &db, const QDate &from, const QDate &to,
                         const std::function<void(int)> &dayDone = {});

// A row per day, session and milk type of the invoices: the invoice's figures and the
// day book's active receipts of the key (sums, averages and the producers' average
// rate). A missing figure counts as 0; a row that cannot be read or written is left out
// and the rest still land.
void fillAcknowledgementRows(const QSqlDatabase &db, const QDate &from, const QDate &to,
                             const std::function<void(int)> &dayDone = {});

} // namespace sales
