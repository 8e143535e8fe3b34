#include "daybook/statement_entry/statement_entry.h"

#include "services/numbers.h"

namespace daybook {

const EntryVariant &statementEntry()
{
    static const EntryVariant v{
        .screenName = kStatementEntryScreen,
        .title = QStringLiteral("STATEMENT ENTRY"),
        .receiptType = kStatementReceiptType,
        .devices = {.display = true},
        .pricing = Pricing::TypedRate,
        .saveCheck = &statementSaveCheck,
        .memberFlag = MemberFlag::MemberCategoryOrWord,
        .checks = {.fat = &statementFatLeaveCheck, .moves = QualityMoves::TypedRate},
        .slip = SlipPrinting::Statement,
        .passBook = PassBook::None,
        .anyReceiptDate = true,
        .xlStyleDayBook = true,
    };
    return v;
}

std::optional<FieldRefusal> statementFatLeaveCheck(const QString &fat, const QString &milkType)
{
    if (milkType != u"BUFFALO")
        return fatLeaveCheck(fat, milkType);
    // Old statements carry buffalo milk from FAT 4.0; the manual screen's limit of 5.0
    // would refuse them. The other limits and the decimals are the manual screen's.
    const double value = services::leadingNumber(fat);
    if (value >= 2.8 && value <= 18 && value < 4)
        return FieldRefusal{QStringLiteral("Buffalo Milk Minimum FAT Is 4.0"), true};
    return fatLeaveCheck(fat, QString());
}

std::optional<SaveRefusal> statementSaveCheck(const SaveFields &fields)
{
    if (fields.session.isEmpty())
        return SaveRefusal{QStringLiteral("Select Session"), SaveFocus::Session};
    if (fields.producerNo.isEmpty())
        return SaveRefusal{QStringLiteral("Enter Producer Number"), SaveFocus::ProducerNo};

    const QString ltrsText = fields.ltrs.trimmed();
    const std::optional<double> ltrs = services::wholeNumber(ltrsText);
    if (ltrsText.isEmpty() || ltrsText == u"." || (ltrs && *ltrs == 0))
        return SaveRefusal{QStringLiteral("Enter Ltrs"), SaveFocus::Ltrs};
    if (!ltrs || *ltrs < 0)
        return SaveRefusal{QStringLiteral("Invalid Ltrs"), SaveFocus::Ltrs};

    // The rate is typed freely: a text that reads as no rate is refused as none, and
    // anything else that is not a plain positive number is refused rather than stored.
    if (services::leadingNumber(fields.rate) == 0)
        return SaveRefusal{QStringLiteral("No Rate For The LR And FAT"), SaveFocus::Fat};
    const std::optional<double> rate = services::wholeNumber(fields.rate.trimmed());
    if (!rate || *rate <= 0)
        return SaveRefusal{kInvalidRate, SaveFocus::Rate};
    return std::nullopt;
}

store::NewReceipt statementReceipt(const EntryDraft &draft)
{
    EntryDraft typed = draft;
    typed.fat.clear();
    typed.lr.clear();
    typed.snf.clear();
    store::NewReceipt r = receiptFromDraft(typed, kStatementReceiptType, MemberFlag::MemberCategoryOrWord);
    // A statement gives litres and money only: no kilograms of milk, FAT or SNF.
    r.kgs = 0;
    r.kgFat = 0;
    r.kgSnf = 0;
    r.pending = false;
    r.datedSession = true;
    return r;
}

} // namespace daybook
