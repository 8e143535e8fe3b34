#pragma once
// The payment sheet of each producer for a period: one page per producer of a number
// range who has active receipts in it, with his buffalo and cow milk day by day (morning
// and evening side by side), the totals and average rate of each milk type, his
// recoveries by name and the net payable, his milk amount less his recoveries.

#include "statements/statement_report.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>

namespace statements {

struct PaymentsRequest {
    QDate from;
    QDate to;
    double producerFrom = 0;
    double producerTo = 0;
};

constexpr int kPaymentsListRule = 134;
constexpr int kPaymentsPrintRule = 71;
constexpr int kRecoveriesListRule = 28;
constexpr int kRecoveriesPrintRule = 13;

// The pages' lines, tab-separated. Throws SqlError: a page is never shown or printed
// with a figure it could not read.
QStringList paymentLines(const QSqlDatabase &db, const PaymentsRequest &request, ReportForm form);

} // namespace statements
