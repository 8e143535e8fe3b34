/*
 * Keeps a bounded copy of a receive buffer and tracks whether a framed record is open, one
 * character at a time.
 */
#include "devices/receive_buffer.h"

namespace devices {

QString appendReceived(const QString &buffer, QChar character)
{
    QString text = buffer;
    if (text.size() >= kReceiveBufferKeep)
        text.remove(0, text.size() - kReceiveBufferKeep + 1);
    text += character;
    return text;
}

RecordFrame::Step RecordFrame::take(QChar character)
{
    if (!active_) {
        if (character != opening_)
            return Step::Dropped;
        active_ = true;
    }
    if (character != closing_)
        return Step::Appended;
    active_ = false;
    return Step::Completed;
}

QString RecordFrame::stateText() const
{
    return active_ ? QStringLiteral("Active") : QStringLiteral("InActive");
}

} // namespace devices
