#pragma once
// The receive buffers of the entry screens (the scale's and the analyzers'): every
// character a device sends is added at the end, and a framed device's records are
// found in the stream by their opening and closing characters.

#include <QChar>
#include <QString>

namespace devices {

// A buffer keeps the last few kilobytes it was sent. The readings cut from a buffer
// that is not emptied between them use at most its last 44 characters, and those that
// read its start do so within seconds of its emptying, so a scale that streams all
// morning into an open screen costs no more than this.
constexpr qsizetype kReceiveBufferKeep = 4096;

// AppendWeighingBuffer and AppendFatBuffer: the buffer with the character added at the
// end, its oldest characters dropped beyond kReceiveBufferKeep.
QString appendReceived(const QString &buffer, QChar character);

// The frame state of a framed device (FatFrameState, WeighingFrameState): outside a
// record every character is dropped until the opening one; inside, every character is
// kept (another opening one too) and the closing one completes the record.
class RecordFrame {
public:
    enum class Step { Dropped, Appended, Completed };

    RecordFrame(QChar opening, QChar closing) : opening_(opening), closing_(closing) {}

    Step take(QChar character);

    // "Active" while a record is being received, otherwise "InActive".
    bool isActive() const { return active_; }
    QString stateText() const;
    void setInActive() { active_ = false; }

private:
    QChar opening_, closing_;
    bool active_ = false;
};

} // namespace devices
