#pragma once
// The receipt as the Lactoscan and Milkco screens show it on the display board at Save:
// one write of the producer, milk-type, quality, litres, rate and amount frames, each
// built from its box's text split at the first point. A frame whose value does not fit
// its width is left out of the write, and the board keeps showing what it had there.

#include <QString>

namespace daybook {

struct SavedReceiptBoxes {
    QString producerNo, milkType, ltrs, fat, snf, rate, amount;
};

// "(A0012)(DB)(F06.509.100.0)(S00005.20)(J4550)(G00236.60)" for producer 12, buffalo,
// FAT 6.5, SNF 9.1, 5.2 litres at 45.5, amount 236.6. The added water these screens do
// not measure stands as "00.0".
QString savedReceiptFrame(const SavedReceiptBoxes &boxes);

} // namespace daybook
