#pragma once
// The pricing of the Lactoscan screen, once for each accepted producer code, from the
// measured FAT and SNF and the LR derived from them: the fixed tables (version B) while
// RATE_CHART_OLD_MODEL has its row, else the dated chart. It shows no message: milk
// without a rate keeps an empty rate (or "0"), which Save refuses.

#include "daybook/entry_draft.h"
#include "daybook/entry_pricing.h"

#include <QSqlDatabase>
#include <QString>

namespace daybook {

// The writes, in order: the rate (nothing leaves it as the caller emptied it), then on
// the chart's path the amount, unrounded. The measured SNF is never rewritten. A read
// that fails gives no rate.
struct LactoscanPrice {
    std::optional<QString> rate;
    std::optional<QString> amount;
};
LactoscanPrice priceLactoscan(const EntryDraft &draft, const QString &milkTypeCode, const QSqlDatabase &main,
                              PricingMemory &memory);

} // namespace daybook
