/*
 * Reads the distinct cow FAT and LR pairs of RATE_CHART in ascending order, and replaces the whole
 * of RATE_CHART_REPORT with the rates given for them inside one transaction.
 */
#include "daybook/rate_verification.h"

#include "services/sql.h"

namespace daybook {

QList<ChartPair> cowChartPairs(const QSqlDatabase &db)
{
    QSqlQuery q = services::runSql(db, QStringLiteral(R"(
        SELECT DISTINCT FAT, lr FROM RATE_CHART WHERE milk_type = 'C' ORDER BY FAT, lr)"));
    QList<ChartPair> pairs;
    while (q.next())
        pairs.append({q.value(0).toDouble(), q.value(1).toDouble()});
    return pairs;
}

void storeVerifiedRates(QSqlDatabase db, const QList<VerifiedRate> &rows)
{
    services::inTransaction(db, [&] {
        // The delete shares the inserts' transaction, so a failed insert leaves the old report in
        // place rather than an emptied table.
        services::runSql(db, QStringLiteral("DELETE FROM RATE_CHART_REPORT"));
        for (const VerifiedRate &row : rows)
            services::runSql(
                db, QStringLiteral("INSERT INTO RATE_CHART_REPORT (FAT, lr, Rate) VALUES (:f, :l, :r)"),
                {{QStringLiteral("f"), row.fat}, {QStringLiteral("l"), row.lr}, {QStringLiteral("r"), row.rate}});
    });
}

} // namespace daybook
