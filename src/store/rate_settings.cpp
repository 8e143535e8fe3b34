/*
 * Reads and writes the rate tables. The two one-row settings tables go through storeFirstRow,
 * which changes their lowest-rowid row, so the grids list by rowid to show that row first. The
 * chart is replaced whole in one transaction with its effective date stored as ISO text, and the
 * report table is refilled from the chart for one chosen date.
 */
#include "store/rate_settings.h"

#include "services/sql.h"
#include "store/rows.h"

namespace store {

// ---- RATE_CHART_OLD_MODEL ------------------------------------------------------------

QSqlQuery rateSettingsGridRows(const QSqlDatabase &db)
{
    return services::runSql(db, QStringLiteral(R"(
        SELECT snf, buffalo_rate, cow_rate, buffalo_excess_fat_rate, cow_excess_fat_rate
        FROM RATE_CHART_OLD_MODEL ORDER BY rowid)"));
}

void storeRateSettings(QSqlDatabase db, const RateSettings &s)
{
    // No key column is passed, so the whole table counts as one settings row; any rows after the
    // first are left as they are.
    storeFirstRow(db, kRateChartOldModel,
                  {{QStringLiteral("snf"), s.snf},
                   {QStringLiteral("buffalo_rate"), s.buffaloRate},
                   {QStringLiteral("cow_rate"), s.cowRate},
                   {QStringLiteral("buffalo_excess_fat_rate"), s.buffaloExcessFatRate},
                   {QStringLiteral("cow_excess_fat_rate"), s.cowExcessFatRate}});
}

void deleteRateSettings(const QSqlDatabase &db)
{
    // With no WHERE every row goes; the next store then inserts a fresh first row.
    services::runSql(db, QStringLiteral("DELETE FROM RATE_CHART_OLD_MODEL"));
}

// ---- PAISE_AFTER_10_FAT --------------------------------------------------------------

QSqlQuery paiseGridRows(const QSqlDatabase &db)
{
    return services::runSql(db, QStringLiteral("SELECT paise_per_point FROM PAISE_AFTER_10_FAT ORDER BY rowid"));
}

void storePaise(QSqlDatabase db, double paisePerPoint)
{
    storeFirstRow(db, kPaiseAfter10Fat, {{QStringLiteral("paise_per_point"), paisePerPoint}});
}

// ---- RATE_CHART ----------------------------------------------------------------------

void replaceRateChart(QSqlDatabase db, const QDate &effectiveDate, const QList<RateChartRow> &rows)
{
    // The delete and the inserts share one transaction, so a failed insert rolls the delete back
    // too.
    services::inTransaction(db, [&] {
        services::runSql(db, QStringLiteral("DELETE FROM RATE_CHART"));
        services::PreparedSql insert(db, QStringLiteral(R"(
            INSERT INTO RATE_CHART (effective_date, FAT, snf, lr, Rate, milk_type)
            VALUES (:effective_date, :fat, :snf, :lr, :rate, :milk_type))"));
        // Every row gets the same date text, the one the report fill later matches against.
        const QString date = services::isoDate(effectiveDate);
        for (const RateChartRow &row : rows) {
            insert.run({{QStringLiteral("effective_date"), date},
                        {QStringLiteral("fat"), row.fat},
                        {QStringLiteral("snf"), row.snf},
                        {QStringLiteral("lr"), row.lr},
                        {QStringLiteral("rate"), row.rate},
                        {QStringLiteral("milk_type"), row.milkType}});
        }
    });
}

QList<QDate> rateChartEffectiveDates(const QSqlDatabase &db)
{
    QSqlQuery rows = services::runSql(
        db, QStringLiteral("SELECT DISTINCT effective_date FROM RATE_CHART ORDER BY effective_date DESC"));
    QList<QDate> dates;
    while (rows.next()) {
        // ISO text sorts like the date it holds, so DESC on the text already puts the newest
        // first; the same format is parsed back here.
        const QDate date = QDate::fromString(rows.value(0).toString(), Qt::ISODate);
        if (date.isValid())
            dates << date;
    }
    return dates;
}

void fillRateChartReport(QSqlDatabase db, const QDate &effectiveDate)
{
    services::inTransaction(db, [&] {
        services::runSql(db, QStringLiteral("DELETE FROM RATE_CHART_REPORT"));
        // The match is on the stored text, so the date goes through the same isoDate conversion
        // used when the chart was written; with no match the report is left empty.
        services::runSql(db, QStringLiteral(R"(
            INSERT INTO RATE_CHART_REPORT (effective_date, FAT, snf, lr, Rate, milk_type)
            SELECT effective_date, FAT, snf, lr, Rate, milk_type FROM RATE_CHART
            WHERE effective_date = :effective_date ORDER BY rowid)"),
                         {{QStringLiteral("effective_date"), services::isoDate(effectiveDate)}});
    });
}

} // namespace store
