#pragma once
// The work tables that the template reports read, refilled just before a template is
// opened: the statement run's sample sales and society recoveries, the individual
// payments (receipts, recoveries by type and net amounts), the day book copies of one
// day, the deleted receipts beside their producers' other receipts, and the milk
// centre's day by day consolidation. Every function throws SqlError.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace store {

struct Period; // store/statements.h

const QString kSampleSalesReport = QStringLiteral("SAMPLE_SALES_REPORT");
const QString kReceiptsEntryFoDummy = QStringLiteral("RECEIPTS_ENTRY_FO_DUMMY");

// Called after each day of a range with the number of days done.
using DaysDone = std::function<void(int)>;

// SAMPLE_SALES_REPORT emptied and refilled with one row per session and milk type of the
// sample sales of the period, their litres and amount summed; "BUFFALO" is written 'B',
// "COW" 'C' and any other milk type as stored.
void fillPeriodSampleSales(QSqlDatabase db, const Period &period);

// RECOVERIES_REPORT emptied and refilled with one row per recovery name of the period,
// its amounts summed over every producer (a name whose entries are all 0 keeps its row).
void fillPeriodRecoveries(QSqlDatabase db, const Period &period);

// The whole statement run: statement lines with their recovery shares, sample sales,
// society recoveries.
void fillStatementWorkTables(QSqlDatabase db, const Period &period);

// Which receipts of a day the day book templates copy.
enum class DayBookSessions { AM, PM, Both };

// MILK_RECEIPTS_REPORT emptied and refilled with the receipts of every day of the range
// (of one session or both), then the receipts of 0 litres and the deleted ones taken out.
void copyDayBook(QSqlDatabase db, const QDate &from, const QDate &to, DayBookSessions sessions,
                 const DaysDone &progress = {});

// MILK_RECEIPTS_REPORT emptied and refilled, day by day, with every receipt of each
// producer who has a receipt that is not active in that day, session and milk type, each
// with its status.
void copyDeletedReceipts(QSqlDatabase db, const QDate &from, const QDate &to, const DaysDone &progress = {});

// The producer range of the individual payments, as the boxes hold it after the check:
// every producer is kept unless the range is `limited` (the To box holds other than "0").
struct PaymentsRange {
    double from = 0;
    double to = 0;
    bool limited = false;
};

// The individual payments of a period: MILK_RECEIPTS_REPORT with the active receipts of
// litres of the producers in range, RECOVERIES_REPORT with each of those producers'
// recoveries per recovery name used by anybody in the period (0 where he has none; the
// first name of MASTER_RECOVERIES, or "NA", with 0 when nobody has any), and
// PAYMENTS_REPORT with his milk amount less his recoveries, unrounded.
void fillIndividualPayments(QSqlDatabase db, const Period &period, const PaymentsRange &range,
                            const DaysDone &progress = {});

// Adds the day's consolidation to RECEIPTS_ENTRY_FO_DUMMY: one row per session and milk
// type of the day's active receipts with litres.
void addMilkCentreDay(const QSqlDatabase &db, const QDate &day);
// RECEIPTS_ENTRY_FO_DUMMY emptied and refilled day by day over the range, in one
// transaction: a failing day leaves the table as it was.
void fillMilkCentreConsolidation(QSqlDatabase db, const QDate &from, const QDate &to, const DaysDone &progress = {});

} // namespace store
