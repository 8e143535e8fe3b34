/*
 * Prices a receipt from the dated rate chart. The caller reads the effective date for the receipt,
 * the chart rows of that date and milk type, and the premium per 0.1 FAT, and passes them into
 * lookupChartRate, which runs no query. lookupChartRate checks the typed LR, takes rate and SNF
 * from chartRateAtLr, then adds the unrounded amount.
 */
#include "daybook/dated_chart_pricing.h"

#include "daybook/penalty_pricing.h"
#include "store/receipts.h"
#include "services/numbers.h"
#include "services/sql.h"
#include "settings/rate_chart_import.h"

#include <algorithm>

namespace daybook {

using services::leadingNumber;
using services::roundEven;
using services::shortText;

std::optional<QDate> findEffectiveRateDate(const QList<QDate> &effectiveDates, const QDate &receiptDate)
{
    if (effectiveDates.isEmpty())
        return std::nullopt;
    QDate inForce;
    for (const QDate &date : effectiveDates) {
        // A null inForce means no date has qualified yet; with dates day 1 and day 60 and a
        // receipt on day 45, day 1 is kept.
        if (date <= receiptDate && (inForce.isNull() || date > inForce))
            inForce = date;
    }
    // Still null when every date is after the receipt; readChartInForce then returns an empty
    // chart.
    return inForce;
}

std::optional<QDate> findEffectiveRateDate(const QSqlDatabase &main, const QDate &receiptDate)
{
    return findEffectiveRateDate(settings::rateChartEffectiveDates(main), receiptDate);
}

QList<ChartRow> readChartInForce(const QSqlDatabase &main, const QDate &effectiveDate, const QString &milkTypeCode)
{
    QList<ChartRow> chart;
    if (effectiveDate.isNull())
        return chart;
    QSqlQuery rows = services::runSql(
        main, QStringLiteral(R"(
        SELECT FAT, snf, lr, Rate FROM RATE_CHART
        WHERE effective_date = :date AND milk_type = :type ORDER BY rowid)"),
        {{QStringLiteral("date"), services::isoDate(effectiveDate)}, {QStringLiteral("type"), milkTypeCode}});
    // Values follow the SELECT's column order: FAT, snf, lr, Rate.
    while (rows.next())
        chart << ChartRow{rows.value(0).toDouble(), rows.value(1).toDouble(), rows.value(2).toDouble(),
                          rows.value(3).toDouble()};
    return chart;
}

std::optional<double> readPaisePerPoint(const QSqlDatabase &main)
{
    const QVariant paise =
        services::scalar(main, QStringLiteral("SELECT paise_per_point FROM PAISE_AFTER_10_FAT ORDER BY rowid LIMIT 1"));
    // A NULL value counts as no premium, which chartRateAtLr turns into 0.
    if (!paise.isValid() || paise.isNull())
        return std::nullopt;
    return paise.toDouble();
}

ChartPrice chartRateAtLr(const QList<ChartRow> &chart, std::optional<double> paisePerPoint, double lr,
                         const QString &lrText, const QString &fatText)
{
    // FAT and LR must equal the row's values exactly as doubles; an absent FAT finds no row.
    const auto rowAt = [&chart, lr](std::optional<double> fat) -> const ChartRow * {
        if (!fat)
            return nullptr;
        const auto found = std::find_if(chart.begin(), chart.end(),
                                        [&](const ChartRow &row) { return row.fat == *fat && row.lr == lr; });
        return found == chart.end() ? nullptr : &*found;
    };

    // Starts at 0, so with an empty chart a positive FAT takes the premium branch, finds no top
    // row and returns an empty price.
    double highestFat = 0;
    for (const ChartRow &row : chart)
        highestFat = std::max(highestFat, row.fat);

    const double fat = leadingNumber(fatText);
    double rate = 0;
    double chartSnf = 0;
    if (fat > highestFat) {
        // The premium is paid on top of the rate at the highest FAT; without that rate
        // there is nothing to add it to.
        const ChartRow *top = rowAt(highestFat);
        if (!top)
            return {};
        // With highest FAT 10.0 and typed 10.3, the excess 0.3 is 3 points; a top rate of 40.00
        // plus 0.5 per point gives 41.5.
        const double excess = roundEven(fat - highestFat, 1);
        rate = roundEven(roundEven(top->rate, 2) + paisePerPoint.value_or(0) * (excess * 10), 2);
        chartSnf = top->snf;
    } else if (const ChartRow *row = rowAt(services::wholeNumber(fatText))) {
        // A FAT within the chart but with no row at this LR leaves rate 0, so the rate text is the
        // shortText of 0.
        rate = roundEven(row->rate, 2);
        chartSnf = row->snf;
    }

    ChartPrice price;
    price.rate = shortText(rate);
    // chartSnf is 0 when no row matched; no value from snfFromLr leaves the SNF field as it is.
    if (const auto snf = snfFromLr(lrText, fatText, chartSnf))
        price.snf = snf->snfText;
    return price;
}

ChartPrice lookupChartRate(const QList<ChartRow> &chart, std::optional<double> paisePerPoint, const ChartInput &in)
{
    // The LR goes into the look-up as typed: a text that is no number finds no row.
    const std::optional<double> lr = services::wholeNumber(in.lrText);
    // An LR held by no row returns before any rate is looked up, so nothing is written.
    if (!lr || std::none_of(chart.begin(), chart.end(), [&lr](const ChartRow &row) { return row.lr == *lr; }))
        return {};
    ChartPrice price = chartRateAtLr(chart, paisePerPoint, *lr, in.lrText, in.fatText);
    // A zero rate is not empty, so it still gets an amount.
    if (!price.rate.isEmpty())
        price.amount = unroundedAmountText(in.ltrsText, price.rate);
    return price;
}

QString unroundedAmountText(const QString &ltrsText, const QString &rateText)
{
    if (rateText.isEmpty())
        return {};
    // Only the number at the start of each text is read; 3.3 × 33.33 gives 109.989, unrounded.
    return shortText(leadingNumber(rateText) * leadingNumber(ltrsText));
}

} // namespace daybook
