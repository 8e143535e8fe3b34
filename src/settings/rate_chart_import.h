#pragma once
// The dated rate chart (RATE_CHART) as the dairy sends it in a spreadsheet: a heading row,
// then one row per FAT and LR pair: FAT, SNF, LR, rate per litre, milk type ("B" or "C").
// A sheet replaces the whole chart under one effective date, and only once every row of it
// has been found good. RATE_CHART_REPORT is filled from the chart of one date for the
// RATE_CHART template.

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace settings {

// One chart row of the sheet, as it will be stored.
struct ChartSheetRow {
    double fat = 0, snf = 0, lr = 0, rate = 0;
    QString milkType;
};

// The sheet's rows as the grid shows them (row 0 the heading row), checked all at once.
// FAT, SNF and LR are taken to 4 decimals, so that a chart computed by spreadsheet
// formulas matches the values an operator types. `refusal` names the first bad row by
// its row number on the sheet (`headingSheetRow` is the heading row's); when it is set,
// `rows` is empty.
struct ChartSheetCheck {
    QList<ChartSheetRow> rows;
    QString refusal;
};
ChartSheetCheck checkChartSheet(const QList<QStringList> &grid, int headingSheetRow);

// Replaces every row of RATE_CHART, whatever its effective date, by `rows` under
// `effectiveDate`, in sheet order and in one transaction: on a failure (SqlError) the
// chart stays as it was.
void replaceRateChart(QSqlDatabase main, const QDate &effectiveDate, const QList<ChartSheetRow> &rows);

// The effective dates RATE_CHART holds, newest first. Throws services::SqlError.
QList<QDate> rateChartEffectiveDates(const QSqlDatabase &main);

// Empties RATE_CHART_REPORT and copies into it the chart rows of that effective date, in
// one transaction. Throws services::SqlError.
void fillRateChartReport(QSqlDatabase main, const QDate &effectiveDate);

} // namespace settings
