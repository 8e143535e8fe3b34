#include "daybook/entry_draft.h"

#include <exception>

namespace daybook {

ProducerCode readProducerCode(const QString &code)
{
    ProducerCode read;
    QString digits;
    for (const QChar c : code.left(code.size() - 1)) {
        if (!c.isDigit())
            break;
        digits += c;
    }
    read.producerNo = digits.isEmpty() ? 0 : digits.toDouble();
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

PenaltyPrice penaltyRateOrError(const QString &milkType, const QString &fatText, const QString &snfText,
                                const RateSettings &settings, const PenaltyLookup &penalty)
{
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
