/*
 * Collects analyzer characters into one fixed-length record with IndizFrame, then reads FAT and
 * SNF from fixed positions with parseIndizFrame.
 */
#include "devices/indiz_analyzer.h"

#include "services/numbers.h"

namespace devices {

// `buffered` is the count already held. A record completes when this character brings it to
// kIndizRecordLength, and active_ resets for the next "(".
IndizFrame::Step IndizFrame::take(QChar character, qsizetype buffered)
{
    if (!active_) {
        if (character != QLatin1Char('('))
            return Step::Dropped;
        active_ = true;
    }
    if (buffered + 1 != kIndizRecordLength)
        return Step::Appended;
    active_ = false;
    return Step::Completed;
}

IndizReading parseIndizFrame(const QString &record)
{
    IndizReading r;
    // "(" sits at index 0, so FAT is built from characters 1–3 as "dd.d" and SNF from 5–7.
    r.fatValue = record.mid(1, 2) + QLatin1Char('.') + record.mid(3, 1);
    r.fat = services::shortText(services::roundEven(services::leadingNumber(r.fatValue), 1));
    r.snfValue = record.mid(5, 2) + QLatin1Char('.') + record.mid(7, 1);
    r.snf = services::shortText(services::leadingNumber(r.snfValue));
    return r;
}

} // namespace devices
