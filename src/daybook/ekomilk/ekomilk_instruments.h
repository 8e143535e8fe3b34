#pragma once
// How the Ekomilk entry screens take what their scale and analyzers send: the
// characters of one arrival go onto a receive buffer together, so the buffer field is
// written once per arrival however many characters came.

#include "devices/receive_buffer.h"

#include <QString>

namespace daybook {

// What one arrival left in a receive buffer.
struct Arrival {
    QString buffer;         // the buffer with what was taken, its oldest characters dropped
    bool changed = false;   // some character was added
    bool completed = false; // a framed record ended: what came after it is not read
};

// An unframed device: every character is added.
Arrival takeArrival(const QString &buffer, const QString &characters);

// A framed device: characters outside a record are dropped, and the arrival is read up
// to the end of the first record it completes.
Arrival takeFramedArrival(const QString &buffer, const QString &characters, devices::RecordFrame &frame);

} // namespace daybook
