/*
 * Wraps a QSerialPort behind a port number and a settings text. open() parses the settings,
 * resolves COMn through the program folder, builds and configures a new QSerialPort and counts the
 * opening; close() destroys it. Each arriving chunk is read in readAvailable and handed to the
 * event gate, once as a whole and once per byte. Every delivery checks that the same opening is
 * still open. setCommPort and setSettings take effect only at the next open().
 */
#include "devices/serial_control.h"

#include "services/event_gate.h"
#include "services/program_folder.h"

#include <QFileInfo>
#include <QMetaMethod>
#include <QPointer>
#include <QSerialPort>

namespace devices {

std::optional<PortSettings> parsePortSettings(const QString &text)
{
    // Exactly four comma-separated fields are needed: "9600,n,8" or a fifth field gives nothing.
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    PortSettings s;
    bool ok = false;
    s.baud = parts[0].trimmed().toInt(&ok);
    if (!ok || s.baud <= 0)
        return std::nullopt;
    // Compared in lowercase, so "N" counts as "n"; anything longer than one letter is refused.
    const QString parity = parts[1].trimmed().toLower();
    if (parity.size() != 1 || !QStringLiteral("neoms").contains(parity))
        return std::nullopt;
    s.parity = parity.at(0).toLatin1();
    s.dataBits = parts[2].trimmed().toInt(&ok);
    if (!ok || s.dataBits < 5 || s.dataBits > 8)
        return std::nullopt;
    // Read as a double so "1.5" is accepted; only 1, 1.5 and 2 pass the exact comparison.
    s.stopBits = parts[3].trimmed().toDouble(&ok);
    if (!ok || (s.stopBits != 1 && s.stopBits != 1.5 && s.stopBits != 2))
        return std::nullopt;
    return s;
}

QString portDevice(int n)
{
    // canonicalFilePath follows the link to the device and is empty when the link is missing or
    // dangling.
    return QFileInfo(services::programPath(QStringLiteral("PORTS/COM%1").arg(n))).canonicalFilePath();
}

SerialControl::SerialControl(QObject *parent) : QObject(parent)
{
}

SerialControl::~SerialControl()
{
    close();
}

bool SerialControl::open()
{
    // Closing first means a reopening replaces the earlier port object. Clearing the error leaves
    // it empty after a success.
    close();
    error_.clear();
    const auto settings = parsePortSettings(settings_);
    const QString device = portDevice(port_);
    // The settings are checked before the device, so when both are bad the message names the
    // settings.
    if (!settings) {
        error_ = QStringLiteral("Invalid Port Settings: %1").arg(settings_);
        return false;
    }
    if (device.isEmpty()) {
        error_ = QStringLiteral("Port COM%1 Is Not Available").arg(port_);
        return false;
    }
    // A new object for each opening, owned by this control and deleted in close().
    serial_ = new QSerialPort(this);
    serial_->setPortName(device);
    serial_->setBaudRate(settings->baud);
    serial_->setDataBits(QSerialPort::DataBits(settings->dataBits));
    switch (settings->parity) {
    case 'e':
        serial_->setParity(QSerialPort::EvenParity);
        break;
    case 'o':
        serial_->setParity(QSerialPort::OddParity);
        break;
    case 'm':
        serial_->setParity(QSerialPort::MarkParity);
        break;
    case 's':
        serial_->setParity(QSerialPort::SpaceParity);
        break;
    default:
        serial_->setParity(QSerialPort::NoParity);
        break;
    }
    serial_->setStopBits(settings->stopBits == 2     ? QSerialPort::TwoStop
                         : settings->stopBits == 1.5 ? QSerialPort::OneAndHalfStop
                                                     : QSerialPort::OneStop);
    serial_->setFlowControl(QSerialPort::NoFlowControl);
    // On failure the object is deleted at once, so isOpen() is false and close() has nothing to
    // do.
    if (!serial_->open(QIODevice::ReadWrite)) {
        error_ = QStringLiteral("Port COM%1 Could Not Be Opened: %2").arg(port_).arg(serial_->errorString());
        delete serial_;
        serial_ = nullptr;
        return false;
    }
    // What the device sent while the port was closed belongs to no reading.
    serial_->clear(QSerialPort::Input);
    // Raised only on a successful opening. Deliveries still queued under an earlier value find a
    // different count and are dropped.
    ++opening_;
    connect(serial_, &QSerialPort::readyRead, this, &SerialControl::readAvailable);
    return true;
}

void SerialControl::close()
{
    if (!serial_)
        return;
    serial_->close();
    delete serial_;
    serial_ = nullptr;
}

bool SerialControl::isOpen() const
{
    return serial_ && serial_->isOpen();
}

void SerialControl::output(const QByteArray &bytes)
{
    if (!isOpen())
        return;
    // Waiting for the write lets the port read what arrived meanwhile; that waits for
    // the handler writing to end, like any other received character.
    services::EventGate::Hold hold;
    serial_->write(bytes);
    // The board must have the frame before the operator's next key is handled.
    serial_->waitForBytesWritten(1000);
}

void SerialControl::readAvailable()
{
    const QByteArray bytes = serial_->readAll();
    QPointer<SerialControl> self(this);
    const quint64 opening = opening_;
    // receivedText is queued only when something listens, so an unused signal costs nothing per
    // chunk.
    if (isSignalConnected(QMetaMethod::fromSignal(&SerialControl::receivedText))) {
        services::EventGate::deliver([self, bytes, opening] {
            if (self && self->isOpen() && self->opening_ == opening)
                emit self->receivedText(QString::fromLatin1(bytes));
        });
    }
    if (!isSignalConnected(QMetaMethod::fromSignal(&SerialControl::received)))
        return;
    // One delivery per byte, in arrival order. Latin-1 maps each byte to the character of the same
    // code, so byte 0xE9 becomes U+00E9.
    for (const char byte : bytes) {
        services::EventGate::deliver([self, byte, opening] {
            if (self && self->isOpen() && self->opening_ == opening)
                emit self->received(QChar::fromLatin1(byte));
        });
    }
}

} // namespace devices
