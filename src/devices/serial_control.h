#pragma once
// One serial device of a screen (scale, analyzer, display board), with the meaning the
// screens were written for: a port number and a settings text ("2400,n,8,1"), open or
// closed, text written out, and each received character delivered as its own event in
// arrival order. Port n is the device PORTS/COMn links to in the program folder.

#include <QObject>
#include <QString>
#include <optional>

class QSerialPort;

namespace devices {

struct PortSettings {
    int baud = 9600;
    char parity = 'n'; // n, e, o, m, s
    int dataBits = 8;
    double stopBits = 1;
};

// "9600,n,8,1" -> its parts; nothing when the text is not such a setting.
std::optional<PortSettings> parsePortSettings(const QString &text);

// The device behind port n, or "" when PORTS/COMn does not lead to one.
QString portDevice(int n);

class SerialControl : public QObject {
    Q_OBJECT
public:
    explicit SerialControl(QObject *parent = nullptr);
    ~SerialControl() override;

    void setCommPort(int n) { port_ = n; }
    int commPort() const { return port_; }
    void setSettings(const QString &settings) { settings_ = settings; }
    QString settings() const { return settings_; }

    // Opens the port with the settings, with nothing waiting in its input; false (and
    // closed, errorString() saying why) when that is not possible.
    bool open();
    void close();
    bool isOpen() const;
    // Why the last opening failed, in the words of the port.
    QString errorString() const { return error_; }

    // Writes the bytes as they are; nothing happens while the port is closed.
    void output(const QByteArray &bytes);

signals:
    // One character as it arrived. Delivered through the event gate, so it never runs
    // inside another handler; a character still waiting when its port is closed is
    // dropped, as the port would not have raised it.
    void received(QChar character);
    // The characters that arrived together, in order, as one event: a reader that
    // keeps a buffer writes it once per arrival, so a burst of bytes never holds up the
    // keys typed meanwhile. Delivered like `received`; a reader that closes the port in
    // the middle takes nothing after that point.
    void receivedText(const QString &characters);

private:
    void readAvailable();

    int port_ = 1;
    QString settings_ = QStringLiteral("9600,n,8,1");
    QSerialPort *serial_ = nullptr;
    QString error_;
    // Counts the openings, so that characters of an earlier opening are not delivered.
    quint64 opening_ = 0;
};

} // namespace devices
