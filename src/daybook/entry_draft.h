#pragma once
// The rules of a day book entry over the fields as typed, without widgets: the producer
// code, the pricing reads, Save's checks and the receipt built from the fields, and the
// messages the entry screens share.

#include "daybook/field_checks.h"
#include "daybook/penalty_pricing.h"
#include "store/receipts.h"

#include <QDate>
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

// The fields of an entry screen as they stand, texts as typed or written by the screen.
struct EntryDraft {
    QDate receiptDate;
    QString session;
    QString producerCode;                   // txtProducerNo: the accepted producer number
    double producerNo = 0;                  // the number read from the code when it was accepted
    QString producerName, milkType, member; // milkType as shown: "BUFFALO" / "COW"
    QString ltrs, lr, fat, snf, rate, amount, weighingLtrs;
};

// The boxes Save's checks read.
SaveFields saveFields(const EntryDraft &draft);

// How the member column of a receipt is filled.
enum class MemberFlag {
    MemberCategory,       // "M" for the category "M", else "N"
    MemberCategoryOrWord, // "M" for "M" or "MEMBER", else "N"
    None,                 // left unwritten
};

// The receipt Save stores, from a draft that passed Save's checks: numbers read whole
// (0 for none), the milk type code, kilograms from litres, the member flag.
store::NewReceipt receiptFromDraft(const EntryDraft &draft, const QString &receiptType, MemberFlag member);

// The penalty price of the milk, where a penalty schedule that cannot be read is an
// error of the pricing (thrown on) rather than a rate left empty without a word.
PenaltyPrice penaltyRateOrError(const QString &milkType, const QString &fatText, const QString &snfText,
                                const RateSettings &settings, const PenaltyLookup &penalty);

} // namespace daybook
