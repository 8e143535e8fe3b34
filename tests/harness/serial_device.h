#pragma once
// A device on the far end of a pty line linked as PORTS/COMn: a test plays the scale,
// an analyzer or the display board through it, sending what the device would send and
// keeping everything the program writes to it.

#include "virtual_ports.h"

#include <QByteArray>
#include <QSerialPort>

namespace harness {

class SerialDevice {
public:
    explicit SerialDevice(int n);
    SerialDevice(const SerialDevice &) = delete;
    SerialDevice &operator=(const SerialDevice &) = delete;

    // The line is up and the device end open; otherwise errorText() says why.
    bool isReady() const { return ready_; }
    QString errorText() const;

    // Writes the bytes and waits until they have left; false when they could not.
    bool send(const QByteArray &bytes);
    // Everything the program wrote so far, once the line has been quiet for a moment.
    QByteArray received();
    // Reads what came and forgets it.
    void forget();

private:
    VirtualPortPair line_;
    QSerialPort serial_;
    QByteArray got_;
    bool ready_ = false;
};

} // namespace harness
