#pragma once
// The rate the statement entry screen proposes when the operator types a FAT and LR
// beside the litres: the fixed tables (version A) while RATE_CHART_OLD_MODEL has its row,
// else the dated chart in force on the receipt date. The operator may keep the proposal
// or type over it; nothing of the quality is stored.

#include "daybook/dated_chart_pricing.h"
#include "daybook/entry_pricing.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace daybook {

// LookupChartRate as the two fields' changes run it. On an LR change only an LR the
// chart holds gets a rate (otherwise none, and the SNF stays as it was). On a FAT change
// the LR looked up is the typed one capped at 30, and a FAT within the chart with no row
// at that LR gets "0". A FAT above the chart's highest FAT is priced at the highest FAT
// plus the premium per 0.1 FAT; with no row there to add it to there is no rate, never the
// premium alone. The SNF is LR / 4 + 0.21 x FAT + the snf of the chart row used (0
// without one), from the LR as typed. The amount is left to the rate field.
ChartPrice statementChartRate(const QList<ChartRow> &chart, std::optional<double> paisePerPoint, const QString &lrText,
                              const QString &fatText, PricingTrigger trigger);

// One proposal from the fields as they stand: the SNF and the rate, or the error text of
// a read that failed. Keeps RoundedSnf in `memory` for the buffalo formula.
PricedReceipt proposeStatementRate(const EntryDraft &draft, const QString &milkTypeCode, const QSqlDatabase &main,
                                   PricingMemory &memory, PricingTrigger trigger);

} // namespace daybook
