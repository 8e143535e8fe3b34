#pragma once
// One pricing of an entry screen by its variant's scheme, over the fields as they stand:
// what to write into SNF, rate and amount, or the error the operator is shown. The screen
// empties the rate first, then applies the result; the schemes share nothing but that.

#include "daybook/entry_draft.h"
#include "daybook/entry_variant.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace daybook {

// What a screen keeps from one pricing to the next.
struct PricingMemory {
    // The dated chart in force on the receipt date (EffectiveRateDate); null is the zero date.
    QDate effectiveRateDate;
    // The SNF last derived, to one decimal, for the buffalo formula (RoundedSnf).
    float roundedSnf = 0;
};

// Which field's change asks for a pricing; a scheme may search its chart differently for
// each.
enum class PricingTrigger { LrChange, FatChange };

// The writes of one pricing, applied in this order: the SNF, the error, the rate (an
// error leaves the rate empty) and the amount.
struct PricedReceipt {
    std::optional<QString> snf;
    std::optional<QString> error;
    std::optional<QString> rate;
    std::optional<QString> amount;
    // The PenaltySnf the penalty pricing shares with the other screens.
    std::optional<double> penaltySnf;

    bool priced() const { return !error; }
};

// Prices the draft by `pricing` (Penalty or FixedTableOrChart; the other schemes price
// elsewhere and get an empty result). `milkTypeCode` is the code the screen keeps for the
// chart look-up. A read that fails gives its error text, kRateChartNotAvailable stands
// for missing rate settings.
PricedReceipt priceDraft(Pricing pricing, const EntryDraft &draft, const QString &milkTypeCode,
                         const QSqlDatabase &main, const QSqlDatabase &snf, PricingMemory &memory);

// The measured SNF's pricing (Pricing::MeasuredSnf), from the draft whose snf is the
// analyzer's: the LR follows from SNF and FAT, milk below the LR limits has no rate, the
// settings' SNF constant is added to the SNF, then the penalty rate. Its writes, in order:
// the LR, then (not below the limits) the adjusted SNF without running the SNF handling
// again, the error, the rate ("" empties it).
struct MeasuredPrice {
    QString lr;
    bool belowLrLimit = false;
    PricedReceipt priced;
};
MeasuredPrice priceMeasuredSnf(const EntryDraft &draft, const QString &milkTypeCode, const QSqlDatabase &main,
                               const QSqlDatabase &snf);

// Chooses the dated chart in force on `receiptDate` (FindEffectiveRateDate), for the
// schemes that use one; without the chart dates the chart found before stays.
void findChartInForce(Pricing pricing, const QSqlDatabase &main, const QDate &receiptDate, PricingMemory &memory);

// The amount that follows a changed rate: rounded to two decimals, or unrounded on the
// screens that price by the dated chart.
QString amountFromRate(Pricing pricing, const QString &ltrsText, const QString &rateText);

} // namespace daybook
