#pragma once
// The monthly statement: each producer's litres and amount of his active receipts in a
// period, for buffalo milk, cow milk, or both side by side with their sums; and the same
// for one calendar month split into its two fortnight periods. Sums are never rounded
// and are written in their shortest text.

#include "registers/report_steps.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <optional>

namespace registers {

constexpr int kMonthlyListRule = 95;
constexpr int kMonthlyPrintRule = 65;
constexpr int kMonthlyBothListRule = 137;
constexpr int kMonthlyBothPrintRule = 83;
constexpr int kFortnightListRule = 146;
constexpr int kFortnightPrintRule = 89;

// The statement of one kind, or of both kinds side by side. Reading errors are
// recorded in the report and count as nothing.
Report monthlyStatement(const QSqlDatabase &db, const RangeRequest &request, Form form);

// The both-kinds grid: MILK_RECEIPTS_REPORT refilled with one row per producer of the
// range (also one without litres): producer_no, producer_name, ltrs (buffalo litres),
// FAT (cow litres), lr (buffalo amount), snf (cow amount), Rate (both amounts).
// Throws SqlError; the refill lands whole or not at all.
void fillBothKindsRows(QSqlDatabase db, const RangeRequest &request);
// The rows back in name order, as the grid shows them.
QSqlQuery bothKindsRows(const QSqlDatabase &db);
const QString kBothKindsGridFormat = QStringLiteral(
    "^ S No |^ Pr No |Producer Name         |^ B Liters   |^ C Liters   |^ B Amount     |^ C Amount      |^ Total "
    "Amount     ");

// The month rule: a From date on the first of a month gives the month's last day and
// the 15th; any other day gives nothing ("From Date Must Be 1").
struct MonthDates {
    QDate to;
    QDate mid;
};
std::optional<MonthDates> monthDates(const QDate &from);
const QString kFromDateMustBe1 = QStringLiteral("From Date Must Be 1");

// The month split into fortnights: From to `mid` and the day after `mid` to To.
Report fortnightStatement(const QSqlDatabase &db, const RangeRequest &request, const QDate &mid, Form form);

} // namespace registers
