/*
 * Cuts the readings of the streaming instruments from the latest characters of their buffers: each
 * function slices with bufferTail, then turns a slice into text through leadingNumber, roundEven
 * and shortText. Nothing is kept between calls, so a reading depends only on the buffer as it
 * stands when called.
 */
#include "devices/lactoscan_reading.h"

#include "devices/scale_models.h"
#include "services/numbers.h"

namespace devices {
namespace {

using services::leadingNumber;
using services::roundEven;
using services::shortText;

// The slice's leading number rounded half to even at one decimal, so "4.27" gives the text of 4.3.
QString toOneDecimal(const QString &slice)
{
    return shortText(roundEven(leadingNumber(slice), 1));
}

} // namespace

QString bufferTail(const QString &buffer, int count)
{
    return buffer.size() <= count ? buffer : buffer.right(count);
}

LactoscanReading lactoscanReading(const QString &buffer)
{
    // The FAT takes the first five characters of the tail and the SNF the last five. A tail
    // shorter than 11 makes the two slices overlap: a tail "04.5" is both the FAT and the SNF
    // slice.
    const QString tail = bufferTail(buffer, 11);
    LactoscanReading r;
    r.fatValue = tail.left(5);
    r.fat = toOneDecimal(r.fatValue);
    r.snfValue = tail.size() <= 5 ? tail : tail.right(5);
    r.snf = services::fixedText(leadingNumber(r.snfValue), 2);
    return r;
}

MilkcoReading milkcoReading(const QString &buffer)
{
    MilkcoReading r;
    r.fatValue = bufferTail(buffer, 5);
    // The number goes through text twice: rawFat is written first, and fat rounds that text again.
    r.rawFat = shortText(leadingNumber(r.fatValue));
    r.fat = toOneDecimal(r.rawFat);
    return r;
}

StreamedLitres provisionalLitres(const QString &scaleBuffer)
{
    const QString value = bufferTail(scaleBuffer, 6);
    return {value, toOneDecimal(value)};
}

StreamedLitres litresAtFocus(const QString &model, const QString &scaleBuffer, const QString &scaleValue)
{
    if (model == kDefaultScaleModelName) {
        const QString value = bufferTail(scaleBuffer, 6);
        // The last character of the six is not used: "012345" gives "0123.4".
        return {value, value.left(4) + QLatin1Char('.') + value.mid(4, 1)};
    }
    // The first decimal digit stays; the rest is dropped, never rounded up.
    QString ltrs = shortText(leadingNumber(scaleValue));
    const qsizetype point = ltrs.indexOf(QLatin1Char('.'));
    // Everything after the first decimal digit is cut: "12.789" has its point at 2 and becomes
    // "12.7". A number without a point stays whole.
    if (point >= 0)
        ltrs.truncate(point + 2);
    return {scaleValue, ltrs};
}

} // namespace devices
