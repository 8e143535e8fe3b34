#include "daybook/board_frames.h"

namespace daybook {
namespace {

bool allDigits(const QString &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// A value as typed, split at its first point. Anything but digits on either side is not
// a value the board can show.
struct Split {
    QString whole, decimals;
    bool digits = false;
};

Split split(const QString &text)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    Split s;
    s.whole = point < 0 ? text : text.left(point);
    s.decimals = point < 0 ? QString() : text.mid(point + 1);
    s.digits = allDigits(s.whole) && allDigits(s.decimals);
    return s;
}

// Litres, rate and amount always show two decimals: one typed decimal gets a 0, and
// none (or more than the board has room for) shows as 00.
QString twoDecimals(const QString &decimals)
{
    if (decimals.size() == 2)
        return decimals;
    if (decimals.size() == 1)
        return decimals + QLatin1Char('0');
    return QStringLiteral("00");
}

// The litres and amount frames: five whole digits, a point and two decimals.
std::optional<QString> moneyWidthFrame(QChar letter, const QString &text)
{
    const Split s = split(text);
    if (!s.digits || s.whole.isEmpty() || s.whole.size() > 5)
        return std::nullopt;
    return QLatin1Char('(') + letter + s.whole.rightJustified(5, QLatin1Char('0')) + QLatin1Char('.') +
           twoDecimals(s.decimals) + QLatin1Char(')');
}

// A FAT or SNF whole part in the quality frame's two places.
std::optional<QString> qualityWhole(const QString &whole)
{
    if (whole.isEmpty() || whole.size() > 2)
        return std::nullopt;
    return whole.rightJustified(2, QLatin1Char('0'));
}

} // namespace

std::optional<QString> producerFrame(const QString &producerNo)
{
    if (producerNo.isEmpty() || producerNo.size() > 4 || !allDigits(producerNo))
        return std::nullopt;
    return QStringLiteral("(A") + producerNo.rightJustified(4, QLatin1Char('0')) + QLatin1Char(')');
}

QString milkTypeFrame(const QString &milkType)
{
    return milkType == QLatin1String("BUFFALO") ? QStringLiteral("(DB)") : QStringLiteral("(DC)");
}

std::optional<QString> litresFrame(const QString &ltrs)
{
    return moneyWidthFrame(QLatin1Char('S'), ltrs);
}

namespace {

// An SNF or added water in its place of the quality frame: two whole digits and one
// decimal. The board has one decimal there: a second one is cut off, not rounded.
std::optional<QString> qualityPlace(const QString &text)
{
    const Split s = split(text);
    const std::optional<QString> whole = qualityWhole(s.whole);
    if (!s.digits || !whole)
        return std::nullopt;
    const QString decimal = s.decimals.size() == 1 || s.decimals.size() == 2 ? s.decimals.left(1) : QStringLiteral("0");
    return *whole + QLatin1Char('.') + decimal;
}

} // namespace

std::optional<QString> qualityFrame(const QString &fat, const QString &snf)
{
    return qualityFrame(fat, snf, QStringLiteral("00.0"));
}

std::optional<QString> qualityFrame(const QString &fat, const QString &snf, const QString &water)
{
    const Split f = split(fat);
    if (!f.digits || f.decimals.size() > 1)
        return std::nullopt;
    const std::optional<QString> fatWhole = qualityWhole(f.whole);
    const std::optional<QString> snfPlace = qualityPlace(snf);
    const std::optional<QString> waterPlace = qualityPlace(water);
    if (!fatWhole || !snfPlace || !waterPlace)
        return std::nullopt;
    const QString fatDecimal = f.decimals.isEmpty() ? QStringLiteral("0") : f.decimals;
    return QStringLiteral("(F") + *fatWhole + QLatin1Char('.') + fatDecimal + *snfPlace + *waterPlace +
           QLatin1Char(')');
}

std::optional<QString> rateFrame(const QString &rate)
{
    const Split s = split(rate);
    if (!s.digits)
        return std::nullopt;
    const QString decimals = twoDecimals(s.decimals);
    switch (s.whole.size()) {
    case 1:
        return QStringLiteral("(J00") + s.whole + decimals + QLatin1Char(')');
    case 2:
        return QStringLiteral("(J") + s.whole + decimals + QLatin1Char(')');
    case 3:
        return QStringLiteral("(J") + s.whole + decimals.left(1) + QLatin1Char(')');
    default:
        return std::nullopt;
    }
}

std::optional<QString> amountFrame(const QString &amount)
{
    return moneyWidthFrame(QLatin1Char('G'), amount);
}

QString producerFrameOrBlank(const QString &producerNo)
{
    return producerFrame(producerNo).value_or(kBlankProducerFrame);
}

QString litresFrameOrBlank(const QString &ltrs)
{
    return litresFrame(ltrs).value_or(kBlankLitresFrame);
}

QString qualityFrameOrBlank(const QString &fat, const QString &snf)
{
    return qualityFrame(fat, snf).value_or(kBlankQualityFrame);
}

QString qualityFrameOrBlank(const QString &fat, const QString &snf, const QString &water)
{
    return qualityFrame(fat, snf, water).value_or(kBlankQualityFrame);
}

QString rateFrameOrBlank(const QString &rate)
{
    return rateFrame(rate).value_or(kBlankRateFrame);
}

QString amountFrameOrBlank(const QString &amount)
{
    return amountFrame(amount).value_or(kBlankAmountFrame);
}

QStringList producerAcceptedFrames(const QString &producerNo, const QString &milkType)
{
    return {kNewReceiptFrame, producerFrameOrBlank(producerNo), milkTypeFrame(milkType)};
}

QStringList fatChangeFrames(const QString &fat, const QString &snf, const QString &rate, const QString &amount)
{
    return {qualityFrameOrBlank(fat, snf), rateFrame(rate).value_or(kResetRateFrame), amountFrameOrBlank(amount)};
}

QStringList fatEmptiedFrames()
{
    return {kBlankQualityFrame, kBlankRateFrame, kBlankAmountFrame};
}

QString receiptFrame(const ReceiptFrameFields &fields)
{
    return producerFrameOrBlank(fields.producerNo) + milkTypeFrame(fields.milkType) +
           qualityFrameOrBlank(fields.fat, fields.snf, fields.water.value_or(QStringLiteral("00.0"))) +
           litresFrameOrBlank(fields.ltrs) + rateFrameOrBlank(fields.rate) + amountFrameOrBlank(fields.amount);
}

} // namespace daybook
