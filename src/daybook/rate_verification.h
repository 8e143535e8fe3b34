#pragma once
// "Rate Formula Verification": every cow FAT and LR pair of the dated rate chart run
// through an entry screen's own pricing, the rates stored in RATE_CHART_REPORT.

#include <QList>
#include <QSqlDatabase>

namespace daybook {

struct ChartPair {
    double fat = 0;
    double lr = 0;
};

// The distinct cow FAT values of RATE_CHART (all effective dates together), ascending,
// each with its distinct LR values ascending. Throws SqlError.
QList<ChartPair> cowChartPairs(const QSqlDatabase &db);

struct VerifiedRate {
    double fat = 0;
    double lr = 0;
    double rate = 0;
};

// Empties RATE_CHART_REPORT and stores the rows, all or none (SqlError).
void storeVerifiedRates(QSqlDatabase db, const QList<VerifiedRate> &rows);

} // namespace daybook
