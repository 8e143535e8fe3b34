/*
 * Proposes a rate for a statement receipt from its FAT and LR. The fixed tables are used while an
 * old-model row exists; otherwise the dated chart in force is used. Any exception in the reads
 * becomes error text in the result.
 */
#include "daybook/statement_entry/statement_pricing.h"

#include "daybook/fixed_table_pricing.h"
#include "daybook/penalty_pricing.h"
#include "services/errors.h"
#include "services/numbers.h"

#include <algorithm>

namespace daybook {

namespace {

// The chart's LRs end at 30: a FAT change looks every higher LR up there.
constexpr double kChartLrCap = 30;

} // namespace

ChartPrice statementChartRate(const QList<ChartRow> &chart, std::optional<double> paisePerPoint, const QString &lrText,
                              const QString &fatText, PricingTrigger trigger)
{
    double lr = 0;
    // On an LR change the typed text must be a plain number equal to some row's LR. For example,
    // "27" with a row at 27 is looked up, while "27.5" returns an empty ChartPrice.
    if (trigger == PricingTrigger::LrChange) {
        // The LR as typed: a text that is no number, or an LR the chart lacks, has no rate.
        const std::optional<double> typed = services::wholeNumber(lrText);
        if (!typed || std::none_of(chart.begin(), chart.end(), [&](const ChartRow &row) { return row.lr == *typed; }))
            return {};
        lr = *typed;
    } else {
        // On a FAT change the leading number of the LR text is used, capped at 30. For example,
        // "34" looks up 30.
        lr = std::min(services::leadingNumber(lrText), kChartLrCap);
    }
    return chartRateAtLr(chart, paisePerPoint, lr, lrText, fatText);
}

PricedReceipt proposeStatementRate(const EntryDraft &draft, const QString &milkTypeCode, const QSqlDatabase &main,
                                   PricingMemory &memory, PricingTrigger trigger)
{
    PricedReceipt out;
    try {
        if (const std::optional<OldModelRow> settings = readOldModelRow(main)) {
            // SNF is derived only when the old-model settings carry an snf value. Otherwise
            // memory.roundedSnf keeps whatever an earlier call left and feeds the fixed-table
            // rate.
            if (settings->snf) {
                if (const auto derived = snfFromLr(draft.lr, draft.fat, *settings->snf)) {
                    memory.roundedSnf = derived->roundedSnf;
                    out.snf = derived->snfText;
                }
            }
            out.rate = fixedTableRate(FixedTableVersion::A, draft.milkType, draft.fat, draft.lr, memory.roundedSnf,
                                      settings->rates)
                           .rate;
            return out;
        }
        const ChartPrice price = statementChartRate(readChartInForce(main, memory.effectiveRateDate, milkTypeCode),
                                                    readPaisePerPoint(main), draft.lr, draft.fat, trigger);
        out.rate = price.rate;
        out.snf = price.snf;
    } catch (...) {
        out.error = services::currentErrorText();
    }
    return out;
}

} // namespace daybook
