#pragma once
// The rate tables the entry screens price milk from: the manual settings of one row
// (RATE_CHART_OLD_MODEL), the excess-FAT premium of one row (PAISE_AFTER_10_FAT) and the
// dated rate chart the dairy sends (RATE_CHART), with its report copy
// (RATE_CHART_REPORT).

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace store {

const QString kRateChartOldModel = QStringLiteral("RATE_CHART_OLD_MODEL");
const QString kPaiseAfter10Fat = QStringLiteral("PAISE_AFTER_10_FAT");
const QString kRateChart = QStringLiteral("RATE_CHART");

// ---- RATE_CHART_OLD_MODEL ------------------------------------------------------------

struct RateSettings {
    double snf = 0, buffaloRate = 0, cowRate = 0, buffaloExcessFatRate = 0, cowExcessFatRate = 0;
};

// The rows for the settings grid, first row first: snf, buffalo_rate, cow_rate,
// buffalo_excess_fat_rate, cow_excess_fat_rate.
QSqlQuery rateSettingsGridRows(const QSqlDatabase &db);

// Writes the five values into the first row (added when there is none). Readers take
// the columns by position as well as by name, so the row is written whole. Throws SqlError.
void storeRateSettings(QSqlDatabase db, const RateSettings &settings);

// Removes every row. Throws SqlError.
void deleteRateSettings(const QSqlDatabase &db);

// ---- PAISE_AFTER_10_FAT --------------------------------------------------------------

// The rows for the premium grid, first row first: paise_per_point.
QSqlQuery paiseGridRows(const QSqlDatabase &db);

// Writes the premium into the first row (added when there is none). Throws SqlError.
void storePaise(QSqlDatabase db, double paisePerPoint);

// ---- RATE_CHART ----------------------------------------------------------------------

struct RateChartRow {
    double fat = 0, snf = 0, lr = 0, rate = 0;
    QString milkType;
};

// Replaces every row, whatever its effective date, by `rows` under `effectiveDate`, in
// their order and in one transaction. Throws SqlError, the chart unchanged.
void replaceRateChart(QSqlDatabase db, const QDate &effectiveDate, const QList<RateChartRow> &rows);

// The effective dates held, newest first; a text that is no date is passed over.
// Throws SqlError.
QList<QDate> rateChartEffectiveDates(const QSqlDatabase &db);

// Empties RATE_CHART_REPORT and copies into it the chart rows of that effective date, in
// one transaction. Throws SqlError.
void fillRateChartReport(QSqlDatabase db, const QDate &effectiveDate);

} // namespace store
