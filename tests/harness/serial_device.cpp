/*
 * Opens the device end of a virtual port pair with QSerialPort. received() reads until 200 ms pass
 * with no data and keeps everything in got_; forget() drains and then clears it.
 */
#include "serial_device.h"

namespace harness {

SerialDevice::SerialDevice(int n) : line_(n)
{
    if (!line_.isReady())
        return;
    serial_.setPortName(line_.deviceEnd());
    ready_ = serial_.open(QIODevice::ReadWrite);
}

QString SerialDevice::errorText() const
{
    return line_.isReady() ? serial_.errorString() : line_.errorText();
}

bool SerialDevice::send(const QByteArray &bytes)
{
    return serial_.write(bytes) == bytes.size() && serial_.waitForBytesWritten(2000);
}

QByteArray SerialDevice::received()
{
    while (serial_.waitForReadyRead(200))
        got_ += serial_.readAll();
    got_ += serial_.readAll();
    return got_;
}

void SerialDevice::forget()
{
    received();
    got_.clear();
}

} // namespace harness
