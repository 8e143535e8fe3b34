#pragma once
// Dated-chart pricing: the rate of a receipt straight from the rate chart imported from
// the dairy's spreadsheets (RATE_CHART), a rate per litre for each FAT and LR pair and
// milk type, in force from its effective date. FAT above the chart's highest FAT earns the
// premium of PAISE_AFTER_10_FAT per 0.1 FAT. The older entry screens price this way when
// RATE_CHART_OLD_MODEL has no row.

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace daybook {

// One row of the chart in force: the RATE_CHART rows of one effective date and milk type.
struct ChartRow {
    double fat = 0, snf = 0, lr = 0, rate = 0;
};

// FindEffectiveRateDate: the latest effective date on or before the receipt date; the
// zero date (a null QDate, which matches no chart) when every date is later; nothing when
// there are no dates at all, and the screen keeps the date it had.
std::optional<QDate> findEffectiveRateDate(const QList<QDate> &effectiveDates, const QDate &receiptDate);
// The same over the effective dates of RATE_CHART. Throws services::SqlError.
std::optional<QDate> findEffectiveRateDate(const QSqlDatabase &main, const QDate &receiptDate);

// The chart of that effective date and milk type code ("B" or "C"), in the order it was
// imported; empty for the zero date. Throws services::SqlError.
QList<ChartRow> readChartInForce(const QSqlDatabase &main, const QDate &effectiveDate, const QString &milkTypeCode);

// PAISE_AFTER_10_FAT: the rupees added per 0.1 FAT above the chart's highest FAT, from the
// first row; nothing without a row or value. Throws services::SqlError.
std::optional<double> readPaisePerPoint(const QSqlDatabase &main);

// The fields LookupChartRate reads, as typed.
struct ChartInput {
    QString lrText, fatText, ltrsText;
};

// What LookupChartRate writes.
struct ChartPrice {
    // txtRate: the chart's rate as its shortest text; "0" when the FAT is within the chart
    // but has no row at this LR; "" when there is no rate at all.
    QString rate;
    // txtAmount, rate x litres unrounded; written only when the rate is.
    std::optional<QString> amount;
    // txtSnf, LR / 4 + 0.21 x FAT + the chart row's snf; nothing leaves the field as it is.
    std::optional<QString> snf;
};

// LookupChartRate. An LR the chart does not hold (or a chart with no rows) gives no rate.
// A FAT above the chart's highest FAT is priced at the highest FAT plus the premium for
// each whole 0.1 of the excess (rounded to one decimal, ties to even); when the chart has
// no row at its highest FAT for this LR there is no rate, never the premium alone.
ChartPrice lookupChartRate(const QList<ChartRow> &chart, std::optional<double> paisePerPoint, const ChartInput &in);
// The rate and SNF of the chart at that LR, as LookupChartRate finds them (without the
// amount): `lrText` and `fatText` as typed give the FAT and the SNF.
ChartPrice chartRateAtLr(const QList<ChartRow> &chart, std::optional<double> paisePerPoint, double lr,
                         const QString &lrText, const QString &fatText);

// The older screens' amount: rate x litres, each read from the start of its text, written
// in full (3.3 x 33.33 shows 109.989); empty when the rate is.
QString unroundedAmountText(const QString &ltrsText, const QString &rateText);

} // namespace daybook
