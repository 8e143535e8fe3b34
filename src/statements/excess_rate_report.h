#pragma once
// The excess rate report (RPT_EXCESS_RATE_AMOUNT): for a period and one milk type, what
// the society paid each producer (C Amt) against the same amount at the dairy's rate
// (D Amt) and the difference, with a total line for the whole period. Both rates are
// typed for the run.

#include "statements/statement_report.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace statements {

const QString kEnterDairyRate = QStringLiteral("Enter Dairy Rate");
const QString kEnterCenterRate = QStringLiteral("Enter Center Rate");

struct ExcessRateRequest {
    QDate from;
    QDate to;
    QString milkType; // "B" or "C"
    // The boxes' texts as typed: the rates line shows them so, the figures use the
    // number at their start.
    QString dairyRateText;
    QString centerRateText;
};

// The three figures of a row or of the total line, from the litres and amount summed.
// With a centre rate of 0 the D Amt stays 0 and the Diff Amt equals the C Amt.
struct ExcessFigures {
    double cAmt = 0, dAmt = 0, diffAmt = 0;
};
ExcessFigures excessFigures(double amount, double dairyRate, double centerRate);

// The report's lines, tab-separated; the printed form ends with the signature block.
// Throws SqlError when the receipts cannot be read.
QStringList excessRateLines(const QSqlDatabase &db, const ExcessRateRequest &request, ReportForm form);

} // namespace statements
