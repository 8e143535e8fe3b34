/*
 * Checks devices::portExists in a sandboxed program folder where PORTS/COM3 is, in turn, a virtual
 * pseudo-terminal pair, nothing at all, a link to a missing path, or a link to a plain file. Each
 * case checks the probe's answer, that appState().lastComPortFound changes only when a port is
 * found, and that no message was raised. A second test opens both ends of the pair after a
 * successful probe and sends a line through it, so that a probe which left the port locked or its
 * line ended would show up.
 */
#include "devices/port_probe.h"
#include "sandbox.h"
#include "services/app_state.h"
#include "services/program_folder.h"
#include "virtual_ports.h"

#include <QDir>
#include <QFile>
#include <QSerialPort>
#include <QTest>
#include <memory>

class PortProbeTest : public QObject {
    Q_OBJECT
private slots:
    void portExists_data();
    void portExists();
    void probedPortStillCarriesBytes();
};

// What stands at PORTS/COM3 before the probe.
enum class Com3 { Pty, Nothing, DanglingLink, LinkToNonPort };
// Registering Com3 is what lets it serve as a QTest column type.
Q_DECLARE_METATYPE(Com3)

void PortProbeTest::portExists_data()
{
    QTest::addColumn<Com3>("com3");
    QTest::addColumn<int>("probed");
    QTest::addColumn<bool>("exists");
    // lastFound is a double because it is compared with appState().lastComPortFound, which is set
    // here from the integer 7.
    QTest::addColumn<double>("lastFound");
    // lastComPortFound is 7 before each probe.
    QTest::newRow("linked pty is found") << Com3::Pty << 3 << true << 3.0;
    // The pair provides only COM3, so probing 4 finds nothing and leaves the 7 untouched.
    QTest::newRow("number without a link") << Com3::Pty << 4 << false << 7.0;
    QTest::newRow("no PORTS link at all") << Com3::Nothing << 3 << false << 7.0;
    QTest::newRow("link to a missing device") << Com3::DanglingLink << 3 << false << 7.0;
    QTest::newRow("link to a file that is no port") << Com3::LinkToNonPort << 3 << false << 7.0;
}

void PortProbeTest::portExists()
{
    QFETCH(Com3, com3);
    QFETCH(int, probed);
    QFETCH(bool, exists);
    QFETCH(double, lastFound);

    harness::Sandbox sandbox;
    const QString link = services::programPath(QStringLiteral("PORTS/COM3"));
    // The PORTS folder is created first, so the two link rows can place COM3 inside it.
    QDir().mkpath(sandbox.path(QStringLiteral("PORTS")));
    std::unique_ptr<harness::VirtualPortPair> line;
    switch (com3) {
    case Com3::Pty:
        line = std::make_unique<harness::VirtualPortPair>(3);
        QVERIFY2(line->isReady(), qPrintable(line->errorText()));
        break;
    case Com3::Nothing:
        break;
    case Com3::DanglingLink:
        QVERIFY(QFile::link(sandbox.path(QStringLiteral("no-such-tty")), link));
        break;
    case Com3::LinkToNonPort:
        harness::writeFile(sandbox.path(QStringLiteral("notes.txt")), "not a tty");
        QVERIFY(QFile::link(sandbox.path(QStringLiteral("notes.txt")), link));
        break;
    }
    // The value is set after the setup, so any change seen afterwards comes from the probe alone.
    services::appState().lastComPortFound = 7;

    QCOMPARE(devices::portExists(probed), exists);
    QCOMPARE(services::appState().lastComPortFound, lastFound);
    // A failed probe must stay silent: no message may be raised for a missing port.
    QVERIFY(sandbox.messages.isEmpty());
}

// The start-up probes every port before a device screen opens one: the probe must leave
// neither a lock nor an ended line behind.
void PortProbeTest::probedPortStillCarriesBytes()
{
    harness::Sandbox sandbox;
    harness::VirtualPortPair line(3);
    QVERIFY2(line.isReady(), qPrintable(line.errorText()));
    QVERIFY(devices::portExists(3));

    QSerialPort program;
    // Each end's link target is the pseudo-terminal itself, so the port is opened directly rather
    // than through its link.
    program.setPortName(QFile::symLinkTarget(line.programEnd()));
    QVERIFY2(program.open(QIODevice::ReadWrite), qPrintable(program.errorString()));
    QSerialPort device;
    device.setPortName(QFile::symLinkTarget(line.deviceEnd()));
    QVERIFY2(device.open(QIODevice::ReadWrite), qPrintable(device.errorString()));

    program.write("W 12.5\r\n");
    QVERIFY(program.waitForBytesWritten(2000));
    QByteArray received;
    // The eight bytes may arrive in pieces, so reading goes on until all eight are in or a
    // two-second wait passes with nothing.
    while (received.size() < 8 && device.waitForReadyRead(2000))
        received += device.readAll();
    QCOMPARE(received, QByteArray("W 12.5\r\n"));
}

// Creates a QCoreApplication without a GUI before running the slots.
QTEST_GUILESS_MAIN(PortProbeTest)
#include "tst_port_probe.moc"
