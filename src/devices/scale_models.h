#pragma once
// The weighing-scale models: which characters of what a scale has sent hold its
// reading and where the point goes (ParseScaleReading), the bracketed record of
// "Tulaman_150", and the tare command sent after a receipt is saved.
//
// Each entry screen that reads a scale knows its own set of model names; a name the
// screen does not know takes that screen's default rule. Names compare exactly.

#include "devices/receive_buffer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace devices {

// The screens that read a scale, each with its column of the model table.
enum class ScaleScreen {
    Ekomilk,         // MILK_ENTRY_EKOMILK: at every focus of the litres box
    EkomilkNew,      // MILK_ENTRY_EKOMILK_YLM2: at the first tick after that focus
    Indiz,           // MILK_ENTRY_INDIZ: at every tick while the litres box has the focus
    LactoscanMilkco, // MILK_ENTRY_LACTOSCAN and MILK_ENTRY_MILKCO_TESTER
};

const QString kTulaman150 = QStringLiteral("Tulaman_150");
// On the Indiz screen the DELMORAST scale's characters are only collected: the litres
// are typed. Its port closes once the buffer holds this many.
const QString kDelmorast = QStringLiteral("DELMORAST");
constexpr qsizetype kDelmorastBufferLength = 16;
const QString kDefaultScaleModelName = QStringLiteral("Satwik");

// Every model name a screen knows: the 22 the port settings screen lists and
// "Satwik-20KG", which it accepts when typed.
const QStringList &scaleModelNames();

// One reading cut from the scale's buffer.
struct ScaleReading {
    // False when no reading is taken now: "Essae-New" before its "lt" record, and the
    // models whose litres come another way ("Tulaman_150"'s bracketed record) or not at
    // all (DELMORAST); the litres box and txtWeighingLtrs are then left alone.
    bool taken = false;
    // The slice the rule works on, shown in txtWeighingValue.
    QString value;
    // The texts written into the litres box, in order (each write runs its change
    // handling); none when the box keeps its text.
    QStringList ltrsWrites;
};

// ParseScaleReading: the reading of `model` in the screen's column, cut from the
// buffer as it stands.
ScaleReading parseScaleReading(const QString &model, ScaleScreen screen, const QString &buffer);

// "Tulaman_150" frames its record in "[" and "]" (WeighingFrameState).
inline RecordFrame tulamanFrame()
{
    return RecordFrame(QLatin1Char('['), QLatin1Char(']'));
}

// The litres of the bracketed record that ends the buffer: ddd.d from the four
// characters before "]", on the Indiz screen dddd.d from the five.
ScaleReading tulamanRecordReading(ScaleScreen screen, const QString &buffer);

// Whether the timer of MILK_ENTRY_EKOMILK_YLM2 goes on reading after this reading:
// the two on-click models always do, "Essae-New" until its record has come.
bool keepsReading(const QString &model, const ScaleReading &reading);

// SendAutoTare's command: "T" for "Everest", "t" for every other model.
QByteArray tareCommand(const QString &model);

} // namespace devices
