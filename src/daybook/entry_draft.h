#pragma once
// The rules of a day book entry over the fields as typed, without widgets: the producer
// code, and the messages the entry screens share.

#include "daybook/penalty_pricing.h"

#include <QString>
#include <optional>

namespace daybook {

const QString kLastNumberMustBe1Or2 = QStringLiteral("Last Number Must Be 1 Or 2.");
const QString kInvalidProducerNumber = QStringLiteral("Invalid Producer Number");
const QString kRateChartNotAvailable =
    QStringLiteral("Rate Chart Not Available. Add Rates In Manual Rate Chart And Try Again.");
const QString kSelectRecordToDelete = QStringLiteral("Select The Record From Grid To Delete.");
const QString kNoRecordSelectedToDelete = QStringLiteral("No Record Selected To Delete");
const QString kSelectSession = QStringLiteral("Select Session");
const QString kSelectRecordToPrint = QStringLiteral("Select Record From Grid To Print Acknowledgement");

// A producer code is the producer number followed by one milk-type digit: 1 buffalo,
// 2 cow.
struct ProducerCode {
    double producerNo = 0;          // the digits before the type digit, up to the first other character
    QString milkType;               // "BUFFALO" or "COW"; empty when the code is refused
    std::optional<QString> refusal; // kLastNumberMustBe1Or2 when the type digit is neither
};

// Reads a non-empty typed code.
ProducerCode readProducerCode(const QString &code);

// The stored milk type of the text shown in txtMilkType: "B", "C", or "NA".
QString milkTypeCode(const QString &milkTypeText);

// The penalty price of the milk, where a penalty schedule that cannot be read is an
// error of the pricing (thrown on) rather than a rate left empty without a word.
PenaltyPrice penaltyRateOrError(const QString &milkType, const QString &fatText, const QString &snfText,
                                const RateSettings &settings, const PenaltyLookup &penalty);

} // namespace daybook
