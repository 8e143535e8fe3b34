#pragma once
// The Ekomilk milk analyzer's record (the EKO frame) and the alternation of two
// analyzers after each receipt.
//
// A record begins with "(" and ends with ")"; its fields are four digits each, found by
// counting back from ")": the FAT 30 to 27 characters back, the SNF 26 to 23, the
// added water 18 to 15. Whatever stands in front of them does not move them.

#include "devices/receive_buffer.h"

#include <QString>

namespace devices {

// FatFrameState of a screen: "(" opens a record, ")" completes it.
inline RecordFrame ekoFrame()
{
    return RecordFrame(QLatin1Char('('), QLatin1Char(')'));
}

// What a complete record puts into the screen's fields.
struct EkoReading {
    QString fatSlice; // FatSlice: the last 30 characters of the buffer
    QString fatValue; // txtFATValue: the FAT field with its point, as received ("03.56")
    QString fat;      // txtFat and txtLactoFat: the FAT rounded to one decimal ("3.6")
    QString snfValue; // txtSnfValue: the SNF field with its point ("08.56")
    QString water;    // txtWater: the added-water field with its point, as received ("01.25")
    QString snf;      // txtSnf: the SNF as a number, not rounded ("8.56")
};

// ParseEkoFrame: the fields of the record that ends the buffer. A field cut short, or
// holding other characters than digits, reads as its leading number (0 without one);
// the water shows its characters as they came.
EkoReading parseEkoFrame(const QString &buffer);

enum class Analyzer { One, Two };

// AnalyzerAutoShift: the analyzer of the next receipt. It alternates only when the
// operator asked for it and a second analyzer ("FAT2") is set up.
Analyzer analyzerAfterSave(Analyzer chosen, bool autoShift, bool secondAnalyzerSetUp);

} // namespace devices
