#pragma once
// The readings of the instruments that stream into their receive buffers all the time:
// the LACTOSCAN analyzer (FAT and SNF), the MILKCO fat tester (FAT) and the weighing
// scale as the Lactoscan and Milkco screens read it. Nothing is parsed as it arrives;
// a reading cuts the latest characters of the buffer at the moment it is taken, so the
// latest record always wins. A slice that holds no number reads as 0.

#include "devices/analyzer_reading.h"

#include <QString>

namespace devices {

// The last `count` characters of a buffer; the whole of a shorter one.
QString bufferTail(const QString &buffer, int count);

// The LACTOSCAN reading, the last 11 characters of the analyzer buffer: FAT in the first
// five, SNF in the last five (the sixth is not read).
// The slices as received and their numbers, the FAT to one decimal, the SNF with two
// ("8.50").
using LactoscanReading = AnalyzerReading;
LactoscanReading lactoscanReading(const QString &buffer);

// The MILKCO reading, the last 5 characters of the tester's buffer.
struct MilkcoReading {
    QString fatValue; // txtFATValue: the slice as received
    QString rawFat;   // the slice's number, written first
    QString fat;      // then that number to one decimal
};
MilkcoReading milkcoReading(const QString &buffer);

// The scale as the screens cut it: the value (txtWeighingValue) and the litres text.
struct StreamedLitres {
    QString value;
    QString ltrs;
};
// The litres taken with the producer code: the last 6 characters, read as a number and
// rounded to one decimal, whatever the model.
StreamedLitres provisionalLitres(const QString &scaleBuffer);
// The litres cut when the litres box takes the focus. Model "Satwik": the last 6
// characters, the first four, a point and the fifth, used as they are ("0097.8").
// Every other model: `scaleValue` read as a number, cut (not rounded) after its first
// decimal.
StreamedLitres litresAtFocus(const QString &model, const QString &scaleBuffer, const QString &scaleValue);

} // namespace devices
