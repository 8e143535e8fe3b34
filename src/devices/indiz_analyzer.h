#pragma once
// The INDIZ milk analyzer's record: "(" and eight characters, with no closing character,
// so the record ends by its length. The FAT stands in the two places after "(" with its
// tenths in the third, the SNF likewise in the three places after the fifth; the fifth
// and the ninth are not read.

#include "devices/analyzer_reading.h"

#include <QChar>
#include <QString>

namespace devices {

// "(" and the eight characters after it.
constexpr qsizetype kIndizRecordLength = 9;

// FatFrameState of an INDIZ analyzer: outside a record every character but "(" is
// dropped; inside, every character is kept (another "(" too) until the receive buffer
// holds a whole record.
class IndizFrame {
public:
    enum class Step { Dropped, Appended, Completed };

    // The character that arrives while the buffer holds `buffered` characters.
    Step take(QChar character, qsizetype buffered);

    bool isActive() const { return active_; }
    void setInActive() { active_ = false; }

private:
    bool active_ = false;
};

// What a complete record puts into the screen's fields: the FAT and SNF with their
// points as received ("04.5", "08.7") and their values ("4.5", "10", "0.5"; "8.7").
using IndizReading = AnalyzerReading;

// ParseIndizFrame: the fields of the record at the start of the buffer. A place that
// holds no digit reads as the number its text begins with (0 without one).
IndizReading parseIndizFrame(const QString &record);

} // namespace devices
