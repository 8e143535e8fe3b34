#pragma once
// Quality and pricing on the Ekomilk screens, where the analyzer gives FAT, SNF and
// added water: the LR follows from SNF and FAT, milk below the LR limits has no rate,
// and a priced reading is shown on the display board with its added water.

#include <QString>
#include <QStringList>

namespace daybook {

// LrFromSnf: ((SNF - FAT x 0.21) - 0.36) x 4, rounded to a whole number (ties to even),
// less 3.
double lrFromSnf(double snf, double fat);

// Buffalo milk ("B") below LR 20 and cow milk ("C") below LR 22 have no rate; any other
// milk-type code has no limit.
bool belowLrLimit(const QString &milkTypeCode, double lr);

// The writes of a priced reading, in order: the quality frame with the added water, the
// blank rate and amount frames, then the rate and amount frames (blank when they do not
// fit).
QStringList pricedReadingFrames(const QString &fat, const QString &snf, const QString &water, const QString &rate,
                                const QString &amount);

} // namespace daybook
