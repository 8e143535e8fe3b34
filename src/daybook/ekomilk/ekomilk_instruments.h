#pragma once
// The instruments of the Ekomilk entry screens, without widgets: the second analyzer's
// port, the frame states of the scale and analyzer records, the timer that reads the
// scale two seconds after the litres box took the focus, the tare after a receipt and
// the choice of analyzer for the next sample. The screen owns one when its variant has
// these devices, forwards its events here and writes what comes back into its fields.
// The characters of one arrival go onto a receive buffer together, so the buffer field
// is written once per arrival however many characters came.

#include "daybook/entry_variant.h"
#include "devices/ekomilk_analyzer.h"
#include "devices/indiz_analyzer.h"
#include "devices/receive_buffer.h"
#include "devices/scale_models.h"
#include "devices/serial_control.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

class QTimer;

namespace daybook {

// What one arrival left in a receive buffer.
struct Arrival {
    QString buffer;         // the buffer with what was taken, its oldest characters dropped
    bool changed = false;   // some character was added
    bool completed = false; // a framed record ended: what came after it is not read
};

// An unframed device: every character is added.
Arrival takeArrival(const QString &buffer, const QString &characters);

// DELMORAST on the Indiz screen: of each pair of characters the first is added, the
// second passed over; once the buffer holds kDelmorastBufferLength characters the next
// pair closes the port (`completed`) and nothing more is added.
Arrival takePairedArrival(const QString &buffer, const QString &characters, bool &skipNext);

// A framed device: characters outside a record are dropped, and the arrival is read up
// to the end of the first record it completes.
Arrival takeFramedArrival(const QString &buffer, const QString &characters, devices::RecordFrame &frame);

class EkomilkInstruments : public QObject {
    Q_OBJECT
public:
    EkomilkInstruments(const EntryVariant &variant, QObject *parent);

    // The screen opens: no record is under way on either device.
    void start();

    // This screen's column of the scale model table.
    devices::ScaleScreen scaleScreen() const;
    // Whether the scale port opens with the screen (when a "WEIGHING" port is set).
    bool opensScaleAtLoad() const { return variant_.scale == ScaleReading::AtFocus; }
    // Timer1 of the screen that reads the scale by the timer; nothing on the other.
    QTimer *timer() const { return timer_; }

    // What the scale sent, onto the scale buffer: every character for most models, the
    // bracketed record for the Tulaman.
    Arrival scaleArrived(const QString &model, const QString &buffer, const QString &characters);
    // What an analyzer sent, onto the analyzer buffer.
    Arrival analyzerArrived(const QString &buffer, const QString &characters);
    // Whether analyzer One sends the INDIZ record, and what it sent onto the buffer.
    bool readsIndizOnOne() const { return variant_.devices.indizAnalyzerOne; }
    Arrival indizArrived(const QString &buffer, const QString &characters);
    // The scale's receive buffer was emptied. On the Indiz screen no record half-read
    // before it is carried on into the next reading.
    void scaleBufferEmptied();
    // The FAT field took the focus for a new sample; on the Indiz screen the analyzers'
    // frame state starts afresh with it.
    void sampleStarted();
    // Keeps the FAT slice of the reading just taken.
    void noteReading(const devices::EkoReading &reading) { fatSlice_ = reading.fatSlice; }

    // SendAutoTare: the command that zeroes the scale for the next can when the operator
    // asked for it.
    static std::optional<QByteArray> tareAfterSave(bool autoTare, const QString &model);
    // AnalyzerAutoShift: the analyzer of the next sample when that is asked for and a
    // second one is set up; nothing when the choice stays.
    static std::optional<devices::Analyzer> analyzerAfterSave(devices::Analyzer chosen, bool autoShift);

    // The second analyzer's port ("FAT2").
    devices::SerialControl MSCOMMFAT2;

private:
    const EntryVariant &variant_;
    QTimer *timer_ = nullptr;
    devices::RecordFrame fatFrameState_ = devices::ekoFrame();
    devices::RecordFrame weighingFrameState_ = devices::tulamanFrame();
    devices::IndizFrame indizFrameState_;
    // DELMORAST sends each character twice: the second of each pair is passed over.
    bool skipsNextScaleCharacter_ = false;
    QString fatSlice_;
};

} // namespace daybook
