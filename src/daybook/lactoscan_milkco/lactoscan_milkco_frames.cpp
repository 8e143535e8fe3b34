/*
 * Builds the board string at Save by splitting each box at its first point and padding the parts
 * into fixed-width frames. The producer, litres, rate and amount frames come back empty when the
 * value is too wide, which drops that frame from the joined string; the milk-type and quality
 * frames are always written.
 */
#include "daybook/lactoscan_milkco/lactoscan_milkco_frames.h"

namespace daybook {
namespace {

// The whole part (before the first point) and the decimal part (up to any second point).
struct Parts {
    QString whole, decimals;
};

Parts split(const QString &text)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return {text, QString()};
    const qsizetype next = text.indexOf(QLatin1Char('.'), point + 1);
    // The length next - point - 1 stops the decimals at a second point: "5.2.3" gives whole "5"
    // and decimals "2".
    return {text.left(point), text.mid(point + 1, next < 0 ? -1 : next - point - 1)};
}

// Two decimals: two stay, one gets a "0" after it, anything else is "00".
QString twoDecimals(const QString &decimals)
{
    if (decimals.size() == 2)
        return decimals;
    // No decimals, or three or more, become "00": "45.555" is sent as .00.
    return decimals.size() == 1 ? decimals + QLatin1Char('0') : QStringLiteral("00");
}

// Litres and amount: five whole digits, a point and two decimals.
QString fiveAndTwo(QChar letter, const QString &text)
{
    const Parts p = split(text);
    if (p.whole.isEmpty() || p.whole.size() > 5)
        return {};
    return QStringLiteral("(") + letter + p.whole.rightJustified(5, QLatin1Char('0')) + QLatin1Char('.') +
           twoDecimals(p.decimals) + QLatin1Char(')');
}

QString producerFrame(const QString &producerNo)
{
    if (producerNo.isEmpty() || producerNo.size() > 4)
        return {};
    return QStringLiteral("(A") + producerNo.rightJustified(4, QLatin1Char('0')) + QLatin1Char(')');
}

QString rateFrame(const QString &rate)
{
    const Parts p = split(rate);
    const QString decimals = twoDecimals(p.decimals);
    // Five characters follow J: "4.5" gives J00450, "45.5" gives J4550, and "145.25" gives J1452,
    // losing the second decimal. An empty whole part, or four or more whole digits, drops the
    // frame.
    switch (p.whole.size()) {
    case 1:
        return QStringLiteral("(J00") + p.whole + decimals + QLatin1Char(')');
    case 2:
        return QStringLiteral("(J") + p.whole + decimals + QLatin1Char(')');
    case 3:
        return QStringLiteral("(J") + p.whole + decimals.left(1) + QLatin1Char(')');
    default:
        return {};
    }
}

QString qualityWhole(const QString &whole)
{
    return whole.size() == 1 ? QLatin1Char('0') + whole : whole;
}

QString qualityFrame(const QString &fat, const QString &snf)
{
    const Parts f = split(fat);
    const Parts s = split(snf);
    // FAT keeps one or two decimals as typed, else "0"; SNF keeps only its first decimal. FAT
    // "6.5" with SNF "9.15" gives F06.509.1. A whole part gets a leading zero only when it is one
    // digit long.
    const QString fatDecimals = f.decimals.size() == 1 || f.decimals.size() == 2 ? f.decimals : QStringLiteral("0");
    const QString snfDecimal =
        s.decimals.size() == 1 || s.decimals.size() == 2 ? s.decimals.left(1) : QStringLiteral("0");
    return QStringLiteral("(F") + qualityWhole(f.whole) + QLatin1Char('.') + fatDecimals + qualityWhole(s.whole) +
           QLatin1Char('.') + snfDecimal + QStringLiteral("00.0)");
}

} // namespace

QString savedReceiptFrame(const SavedReceiptBoxes &b)
{
    // Any milk type other than BUFFALO, an empty one included, is sent as cow (DC).
    return producerFrame(b.producerNo) +
           (b.milkType == QLatin1String("BUFFALO") ? QStringLiteral("(DB)") : QStringLiteral("(DC)")) +
           qualityFrame(b.fat, b.snf) + fiveAndTwo(QLatin1Char('S'), b.ltrs) + rateFrame(b.rate) +
           fiveAndTwo(QLatin1Char('G'), b.amount);
}

} // namespace daybook
