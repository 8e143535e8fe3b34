#pragma once
// What an analyzer's reading puts into an entry screen's quality fields.

#include <QString>

namespace devices {

struct AnalyzerReading {
    QString fatValue; // txtFATValue: the FAT as received
    QString fat;      // txtFat: its value, to one decimal
    QString snfValue; // txtSnfValue: the SNF as received
    QString snf;      // txtSnf: its value
};

} // namespace devices
