/*
 * Reads producer codes, maps the milk-type text to the stored code, and turns an EntryDraft into
 * Save's fields and the stored receipt. readProducerCode supplies the milk-type text that
 * milkTypeCode later maps for the receipt. penaltyRateOrError wraps penaltyRate so that a failing
 * SNF penalty lookup reaches its caller as an exception.
 */
#include "daybook/entry_draft.h"

#include "daybook/kgs.h"
#include "services/numbers.h"

#include <exception>

namespace daybook {

ProducerCode readProducerCode(const QString &code)
{
    ProducerCode read;
    QString digits;
    // Only the characters before the last one are scanned, stopping at the first non-digit. For
    // example, "1232" gives producer 123 and COW, "12A41" gives 12 and BUFFALO, and "5" gives
    // producer 0.
    for (const QChar c : code.left(code.size() - 1)) {
        if (!c.isDigit())
            break;
        digits += c;
    }
    read.producerNo = digits.isEmpty() ? 0 : digits.toDouble();
    // An empty code has no type digit, so it is refused.
    const QChar typeDigit = code.isEmpty() ? QChar() : code.back();
    if (typeDigit == u'1')
        read.milkType = QStringLiteral("BUFFALO");
    else if (typeDigit == u'2')
        read.milkType = QStringLiteral("COW");
    else
        read.refusal = kLastNumberMustBe1Or2;
    return read;
}

QString milkTypeCode(const QString &milkTypeText)
{
    return milkTypeText == u"BUFFALO" ? QStringLiteral("B")
           : milkTypeText == u"COW"   ? QStringLiteral("C")
                                      : QStringLiteral("NA");
}

SaveFields saveFields(const EntryDraft &d)
{
    return {d.session, d.producerCode, d.ltrs, d.lr, d.fat, d.snf, d.rate, d.milkType};
}

store::NewReceipt receiptFromDraft(const EntryDraft &d, const QString &receiptType, MemberFlag member)
{
    // A text that does not read as a whole number is stored as 0.
    const auto number = [](const QString &text) { return services::wholeNumber(text).value_or(0); };
    store::NewReceipt r;
    r.receiptDate = d.receiptDate;
    r.session = d.session;
    r.producerNo = d.producerNo;
    r.producerName = d.producerName;
    r.milkType = milkTypeCode(d.milkType);
    r.ltrs = number(d.ltrs);
    r.fat = number(d.fat);
    r.lr = number(d.lr);
    r.snf = number(d.snf);
    r.rate = number(d.rate);
    r.amount = number(d.amount);
    r.receiptType = receiptType;
    // Kilograms come from the numbers already read, not the texts, so a field stored as 0 also
    // counts as 0 here.
    const KgsResult kgs = kgsFromLtrs(r.ltrs, r.fat, r.snf);
    r.kgs = kgs.kgs;
    r.kgFat = kgs.kgFat;
    r.kgSnf = kgs.kgSnf;
    switch (member) {
    case MemberFlag::MemberCategory:
        r.memberFlag = d.member == u"M" ? QStringLiteral("M") : QStringLiteral("N");
        break;
    case MemberFlag::MemberCategoryOrWord:
        r.memberFlag = d.member == u"M" || d.member == u"MEMBER" ? QStringLiteral("M") : QStringLiteral("N");
        break;
    case MemberFlag::None:
        // These receipts are not queued for the dairy's upload either.
        r.memberFlag.clear();
        r.pending = false;
        break;
    }
    r.weighingLtrs = number(d.weighingLtrs);
    return r;
}

PenaltyPrice penaltyRateOrError(const QString &milkType, const QString &fatText, const QString &snfText,
                                const RateSettings &settings, const PenaltyLookup &penalty)
{
    // The wrapper records the lookup's exception before letting it pass on. If penaltyRate catches
    // it and returns a price anyway, the failure is still rethrown after the call.
    std::exception_ptr failure;
    const PenaltyLookup noted = [&failure, &penalty](QChar type, double snf) {
        try {
            return penalty(type, snf);
        } catch (...) {
            failure = std::current_exception();
            throw;
        }
    };
    const PenaltyPrice price = penaltyRate(milkType, fatText, snfText, settings, noted);
    if (failure)
        std::rethrow_exception(failure);
    return price;
}

} // namespace daybook
