#include "daybook/ekomilk/ekomilk_instruments.h"

namespace daybook {
namespace {

// The buffer keeps its last kReceiveBufferKeep characters, as if each had been added
// on its own.
QString kept(QString text)
{
    if (text.size() > devices::kReceiveBufferKeep)
        text.remove(0, text.size() - devices::kReceiveBufferKeep);
    return text;
}

} // namespace

Arrival takeArrival(const QString &buffer, const QString &characters)
{
    return {kept(buffer + characters), !characters.isEmpty(), false};
}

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

} // namespace daybook
