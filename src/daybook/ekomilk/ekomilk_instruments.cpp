/*
 * Turns what the scale and the analyzers send into the contents of their receive buffers, choosing
 * for each device how characters are taken: all of them, every other one, or only those inside a
 * record frame. Each take function works on a copy of the buffer and returns an Arrival, so the
 * caller writes the buffer once, and every result is trimmed by kept. EkomilkInstruments holds the
 * frame states and the pair-skip flag from one arrival to the next. For that reason start,
 * scaleBufferEmptied and sampleStarted reset them where a new reading begins. The two static
 * helpers decide the tare command and the analyzer shift after Save.
 */
#include "daybook/ekomilk/ekomilk_instruments.h"

#include "devices/port_steps.h"

#include <QTimer>

namespace daybook {
namespace {

// The buffer keeps its last kReceiveBufferKeep characters, as if each had been added
// on its own.
QString kept(QString text)
{
    // Trimming once at the end gives the same text as trimming after each character. For example,
    // with a keep of 10, a text of 13 characters loses its first 3.
    if (text.size() > devices::kReceiveBufferKeep)
        text.remove(0, text.size() - devices::kReceiveBufferKeep);
    return text;
}

} // namespace

Arrival takeArrival(const QString &buffer, const QString &characters)
{
    // changed is true whenever any character came, and completed stays false because an unframed
    // device has no record end.
    return {kept(buffer + characters), !characters.isEmpty(), false};
}

// skipNext belongs to the caller and carries over between arrivals, so a pair split across two
// arrivals still has its second character passed over. For example, an empty buffer with "AAB" and
// skipNext false gives "AB" and leaves skipNext true, so the next arrival's first character is
// dropped.
Arrival takePairedArrival(const QString &buffer, const QString &characters, bool &skipNext)
{
    Arrival arrival;
    QString text = buffer;
    for (const QChar character : characters) {
        if (skipNext) {
            skipNext = false;
            continue;
        }
        // A full buffer closes the port at the next pair, before it is read.
        if (text.size() >= devices::kDelmorastBufferLength) {
            arrival.completed = true;
            break;
        }
        text += character;
        arrival.changed = true;
        skipNext = true;
    }
    arrival.buffer = kept(text);
    return arrival;
}

// The frame decides for each character. A Dropped character, outside a record, is not added.
// Completed ends the loop, so anything after the first record end in this arrival is discarded
// rather than kept. The frame state lives in the caller, so one record may span several arrivals.
Arrival takeFramedArrival(const QString &buffer, const QString &characters, devices::RecordFrame &frame)
{
    Arrival arrival;
    QString text = buffer;
    for (const QChar character : characters) {
        const devices::RecordFrame::Step step = frame.take(character);
        if (step == devices::RecordFrame::Step::Dropped)
            continue;
        text += character;
        arrival.changed = true;
        if (step == devices::RecordFrame::Step::Completed) {
            arrival.completed = true;
            break;
        }
    }
    arrival.buffer = kept(text);
    return arrival;
}

// Only the timer-reading variants get Timer1. It is parented to this object and is set here but
// not started. Its 2000 ms interval gives the two-second delay.
EkomilkInstruments::EkomilkInstruments(const EntryVariant &variant, QObject *parent)
    : QObject(parent), variant_(variant)
{
    if (variant_.scale == ScaleReading::TimerAfter || variant_.scale == ScaleReading::EveryTick) {
        timer_ = new QTimer(this);
        timer_->setObjectName(QStringLiteral("Timer1"));
        timer_->setInterval(2000);
    }
}

// Stops any running timer and clears all three frame states and the pair flag, so nothing
// half-read earlier is joined to the next record.
void EkomilkInstruments::start()
{
    if (timer_)
        timer_->stop();
    fatFrameState_.setInActive();
    weighingFrameState_.setInActive();
    indizFrameState_.setInActive();
    skipsNextScaleCharacter_ = false;
}

// EveryTick maps to Indiz and TimerAfter to EkomilkNew; any other variant maps to Ekomilk.
devices::ScaleScreen EkomilkInstruments::scaleScreen() const
{
    if (variant_.scale == ScaleReading::EveryTick)
        return devices::ScaleScreen::Indiz;
    return variant_.scale == ScaleReading::TimerAfter ? devices::ScaleScreen::EkomilkNew
                                                      : devices::ScaleScreen::Ekomilk;
}

// DELMORAST is paired only on the Indiz screen; elsewhere it falls to the unframed branch. Only
// kTulaman150 goes through weighingFrameState_.
Arrival EkomilkInstruments::scaleArrived(const QString &model, const QString &buffer, const QString &characters)
{
    if (model == devices::kDelmorast && scaleScreen() == devices::ScaleScreen::Indiz)
        return takePairedArrival(buffer, characters, skipsNextScaleCharacter_);
    if (model != devices::kTulaman150)
        return takeArrival(buffer, characters);
    return takeFramedArrival(buffer, characters, weighingFrameState_);
}

// This is the same loop as takeFramedArrival, but the Indiz frame also gets the current buffer
// length, which grows during this arrival.
Arrival EkomilkInstruments::indizArrived(const QString &buffer, const QString &characters)
{
    Arrival arrival;
    QString text = buffer;
    for (const QChar character : characters) {
        const devices::IndizFrame::Step step = indizFrameState_.take(character, text.size());
        if (step == devices::IndizFrame::Step::Dropped)
            continue;
        text += character;
        arrival.changed = true;
        if (step == devices::IndizFrame::Step::Completed) {
            arrival.completed = true;
            break;
        }
    }
    arrival.buffer = kept(text);
    return arrival;
}

// Only the Indiz screen resets here; on the other screens the Tulaman frame state and the pair
// flag survive an emptied buffer.
void EkomilkInstruments::scaleBufferEmptied()
{
    if (scaleScreen() != devices::ScaleScreen::Indiz)
        return;
    weighingFrameState_.setInActive();
    skipsNextScaleCharacter_ = false;
}

// Does nothing unless analyzer One sends the INDIZ record.
void EkomilkInstruments::sampleStarted()
{
    if (!readsIndizOnOne())
        return;
    fatFrameState_.setInActive();
    indizFrameState_.setInActive();
}

Arrival EkomilkInstruments::analyzerArrived(const QString &buffer, const QString &characters)
{
    return takeFramedArrival(buffer, characters, fatFrameState_);
}

std::optional<QByteArray> EkomilkInstruments::tareAfterSave(bool autoTare, const QString &model)
{
    if (!autoTare)
        return std::nullopt;
    return devices::tareCommand(model);
}

// Passes true for the shift because autoShift is already checked here, along with whether a FAT2
// port setting exists.
std::optional<devices::Analyzer> EkomilkInstruments::analyzerAfterSave(devices::Analyzer chosen, bool autoShift)
{
    if (!autoShift)
        return std::nullopt;
    return devices::analyzerAfterSave(chosen, true, devices::portSettingExists(devices::kFat2Device));
}

} // namespace daybook
