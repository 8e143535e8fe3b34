/*
 * Prices an entry by its variant's scheme, running each database read through readFails so that a
 * failure becomes error text in the result instead of an exception. priceDraft dispatches the
 * penalty scheme and the fixed-table-or-chart scheme, while priceMeasuredSnf handles the
 * analyzer's SNF. findChartInForce fills the chart date in PricingMemory, which the chart pricing
 * reads later, and amountFromRate picks how the amount is rounded. PricingMemory is the only state
 * kept between calls, so the chart date counts only if findChartInForce ran earlier.
 */
#include "daybook/entry_pricing.h"

#include "daybook/dated_chart_pricing.h"
#include "daybook/ekomilk/ekomilk_pricing.h"
#include "daybook/fixed_table_pricing.h"
#include "daybook/penalty_pricing.h"
#include "services/errors.h"
#include "services/numbers.h"

#include <functional>

namespace daybook {
namespace {

// Runs a database read of the pricing; its error text when it failed.
std::optional<QString> readFails(const std::function<void()> &read)
{
    try {
        read();
        return std::nullopt;
    } catch (...) {
        // currentErrorText is called inside the catch, while the exception is still active.
        return services::currentErrorText();
    }
}

PricedReceipt penaltyPricing(const EntryDraft &draft, const QSqlDatabase &main, const QSqlDatabase &snf)
{
    PricedReceipt out;
    std::optional<RateSettings> settings;
    // The assignment inside the condition stores a read error in out.error and ends the pricing at
    // once.
    if ((out.error = readFails([&] { settings = readRateSettings(main); })))
        return out;
    if (!settings) {
        out.error = kRateChartNotAvailable;
        return out;
    }
    // When snfFromLr gives a value, that SNF replaces the typed SNF for the penalty lookup;
    // otherwise the draft's SNF is used.
    if (const auto derived = snfFromLr(draft.lr, draft.fat, settings->snf))
        out.snf = derived->snfText;
    PenaltyPrice price;
    if ((out.error = readFails([&] {
             price = penaltyRateOrError(draft.milkType, draft.fat, out.snf.value_or(draft.snf), *settings,
                                        snfPenaltyLookup(snf));
         })))
        return out;
    out.penaltySnf = price.penaltySnf;
    out.rate = price.rate;
    return out;
}

// The fixed tables (version B) while RATE_CHART_OLD_MODEL has its row, else the dated chart.
PricedReceipt fixedTableOrChartPricing(const EntryDraft &draft, const QString &milkTypeCode, const QSqlDatabase &main,
                                       PricingMemory &memory)
{
    PricedReceipt out;
    std::optional<OldModelRow> settings;
    if ((out.error = readFails([&] { settings = readOldModelRow(main); })))
        return out;
    if (settings) {
        // The rounded SNF is remembered between pricings, so when this pricing derives none, the
        // buffalo formula uses the one from an earlier pricing.
        if (settings->snf) {
            if (const auto derived = snfFromLr(draft.lr, draft.fat, *settings->snf)) {
                memory.roundedSnf = derived->roundedSnf;
                out.snf = derived->snfText;
            }
        }
        const FixedTablePrice price = fixedTableRate(FixedTableVersion::B, draft.milkType, draft.fat, draft.lr,
                                                     memory.roundedSnf, settings->rates);
        out.rate = price.rate;
        return out;
    }
    // Without the old-model row, the chart in force on memory.effectiveRateDate is read; if
    // findChartInForce never set that date, it is a null date.
    QList<ChartRow> chart;
    std::optional<double> paise;
    if ((out.error = readFails([&] {
             chart = readChartInForce(main, memory.effectiveRateDate, milkTypeCode);
             paise = readPaisePerPoint(main);
         })))
        return out;
    // Only this path fills the amount as well as the rate and SNF.
    const ChartPrice price = lookupChartRate(chart, paise, {draft.lr, draft.fat, draft.ltrs});
    out.rate = price.rate;
    out.amount = price.amount;
    out.snf = price.snf;
    return out;
}

} // namespace

PricedReceipt priceDraft(Pricing pricing, const EntryDraft &draft, const QString &milkTypeCode,
                         const QSqlDatabase &main, const QSqlDatabase &snf, PricingMemory &memory)
{
    switch (pricing) {
    case Pricing::Penalty:
        return penaltyPricing(draft, main, snf);
    case Pricing::FixedTableOrChart:
        return fixedTableOrChartPricing(draft, milkTypeCode, main, memory);
    case Pricing::MeasuredSnf:
    case Pricing::TypedRate:
        break;
    }
    // MeasuredSnf and TypedRate return a result with every field unset, so priced() is true.
    return {};
}

MeasuredPrice priceMeasuredSnf(const EntryDraft &draft, const QString &milkTypeCode, const QSqlDatabase &main,
                               const QSqlDatabase &snf)
{
    MeasuredPrice out;
    PricedReceipt &priced = out.priced;
    const double measured = services::leadingNumber(draft.snf);
    // Both texts are read by their leading number. The LR is computed before any database read, so
    // it is written even when the pricing later fails.
    const double lr = lrFromSnf(measured, services::leadingNumber(draft.fat));
    out.lr = services::shortText(lr);
    // Below the limit the rate is set to empty text rather than left unset, and the SNF is not
    // adjusted.
    if (belowLrLimit(milkTypeCode, lr)) {
        out.belowLrLimit = true;
        priced.rate = QString();
        return out;
    }
    std::optional<RateSettings> settings;
    if ((priced.error = readFails([&] { settings = readRateSettings(main); }))) {
        priced.rate = QString();
        return out;
    }
    // Here the rate is left unset, unlike the failed-read branches, which empty it.
    if (!settings) {
        // The rate stays as it stood.
        priced.error = kRateChartNotAvailable;
        return out;
    }
    // A zero constant leaves priced.snf unset, so the draft's SNF is priced as it is. For example,
    // a constant of 0.2 with a measured 8.3 prices at 8.5.
    if (settings->snf != 0)
        priced.snf = services::shortText(settings->snf + measured);
    PenaltyPrice price;
    if ((priced.error = readFails([&] {
             price = penaltyRateOrError(draft.milkType, draft.fat, priced.snf.value_or(draft.snf), *settings,
                                        snfPenaltyLookup(snf));
         }))) {
        priced.rate = QString();
        return out;
    }
    priced.penaltySnf = price.penaltySnf;
    priced.rate = price.rate;
    return out;
}

void findChartInForce(Pricing pricing, const QSqlDatabase &main, const QDate &receiptDate, PricingMemory &memory)
{
    // Only the schemes that use a dated chart search for one; the others leave the memory
    // untouched.
    if (pricing != Pricing::FixedTableOrChart && pricing != Pricing::TypedRate)
        return;
    // A failed read, or no date found, keeps the chart date chosen before.
    services::ignoringFailure("rate chart dates", [&] {
        if (const auto inForce = findEffectiveRateDate(main, receiptDate))
            memory.effectiveRateDate = *inForce;
    });
}

QString amountFromRate(Pricing pricing, const QString &ltrsText, const QString &rateText)
{
    // Only FixedTableOrChart uses the unrounded amount; every other scheme rounds it.
    return pricing == Pricing::FixedTableOrChart ? unroundedAmountText(ltrsText, rateText)
                                                 : amountText(ltrsText, rateText);
}

} // namespace daybook
