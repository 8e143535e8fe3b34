/*
 * Prices a Lactoscan draft by the fixed tables (version B) when RATE_CHART_OLD_MODEL has a row,
 * else by the chart in force for the remembered rate date. All reads run inside ignoringFailure,
 * so a failing read leaves out with only what had been set before it.
 */
#include "daybook/lactoscan_milkco/lactoscan_pricing.h"

#include "daybook/dated_chart_pricing.h"
#include "daybook/fixed_table_pricing.h"
#include "services/errors.h"
#include "services/numbers.h"

namespace daybook {

LactoscanPrice priceLactoscan(const EntryDraft &draft, const QString &milkTypeCode, const QSqlDatabase &main,
                              PricingMemory &memory)
{
    LactoscanPrice out;
    services::ignoringFailure("Lactoscan pricing", [&] {
        if (const std::optional<OldModelRow> settings = readOldModelRow(main)) {
            // The SNF rounded to one decimal is kept in memory and passed to the buffalo formula.
            // This path sets no amount.
            memory.roundedSnf = float(services::roundEven(services::leadingNumber(draft.snf), 1));
            out.rate = fixedTableRate(FixedTableVersion::B, draft.milkType, draft.fat, draft.lr, memory.roundedSnf,
                                      settings->rates)
                           .rate;
            return;
        }
        const ChartPrice price = lookupChartRate(readChartInForce(main, memory.effectiveRateDate, milkTypeCode),
                                                 readPaisePerPoint(main), {draft.lr, draft.fat, draft.ltrs});
        out.rate = price.rate;
        out.amount = price.amount;
    });
    return out;
}

} // namespace daybook
