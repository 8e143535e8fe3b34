#pragma once
// The local and sample sales reports: one line a day over a range of dates, the AM and
// PM sales of a milk type side by side, the range's totals, and for both milk types a
// grand line of the two.

#include "sales/sales.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>

namespace sales {

enum class MilkChoice { Buffalo, Cow, Both };
enum class ReportForm { View, Print };

struct SalesReportRequest {
    SaleKind kind = SaleKind::Local;
    QDate from;
    QDate to;
    MilkChoice milk = MilkChoice::Buffalo;
};

// "LOCAL SALES REPORT    " or "SAMPLE SALES REPORT    ".
QString salesReportTitle(SaleKind kind);

// The report's lines; From is not later than To. The list shows 142-character rules
// and ends with the last totals (or grand) line; the print has rules of 78 characters
// for one milk type, 82 for both, and closes with a rule and the signature block.
QStringList salesReport(const QSqlDatabase &db, const SalesReportRequest &request, ReportForm form);

} // namespace sales
