// The port steps of the entry screens: where each device's port and settings come from,
// and how a receiving port opens, discards what waited, delivers its characters in
// order and fails without leaving anything open.

#include "devices/port_steps.h"
#include "sandbox.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/schema.h"
#include "services/sql.h"
#include "serial_device.h"
#include "virtual_ports.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A row as an older settings screen may have left it: a port or settings text may be
// missing, or a port no number.
void addRow(const QVariant &port, const QString &device, const QVariant &speed)
{
    services::runSql(services::mainDb(),
                     QStringLiteral("INSERT INTO PORT_SETTINGS (port_number, device_name, speed) VALUES (:p, :d, :s)"),
                     {{QStringLiteral("p"), port}, {QStringLiteral("d"), device}, {QStringLiteral("s"), speed}});
}

QString received(QSignalSpy &spy)
{
    QString text;
    for (const auto &args : spy)
        text += args.at(0).value<QChar>();
    return text;
}

} // namespace

class PortStepsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void readPortSetting_data();
    void readPortSetting();
    void openingFailuresLeaveThePortClosed_data();
    void openingFailuresLeaveThePortClosed();
    void aReceivingPortStartsEmptyAndKeepsTheOrder();
    void charactersOfAClosedPortAreNotDelivered();

private:
    std::unique_ptr<harness::Sandbox> sandbox_;
};

void PortStepsTest::init()
{
    sandbox_ = std::make_unique<harness::Sandbox>();
    sandbox_->openDatabases();
    services::schema::startupGroup1(services::mainDb());
    services::schema::startupGroup2(services::mainDb());
}

void PortStepsTest::cleanup()
{
    sandbox_.reset();
}

void PortStepsTest::readPortSetting_data()
{
    // clang-format off
    QTest::addColumn<QVariant>("port");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QVariant>("speed");
    QTest::addColumn<bool>("found");
    QTest::addColumn<double>("portAfter");
    QTest::addColumn<QString>("settingsAfter");
    // Before each read the program holds port 9 at "1200,n,8,1"; the default is 200 at
    // "2400,n,8,1".
    QTest::newRow("the row") << QVariant(4) << "FAT" << QVariant("4800,n,8,1") << true << 4.0 << "4800,n,8,1";
    QTest::newRow("no row gives the default") << QVariant(4) << "FAT2" << QVariant("4800,n,8,1") << false << 200.0 << "2400,n,8,1";
    QTest::newRow("device kinds compare exactly") << QVariant(4) << "fat" << QVariant("4800,n,8,1") << false << 200.0 << "2400,n,8,1";
    QTest::newRow("an empty port keeps its value") << QVariant() << "FAT" << QVariant("4800,n,8,1") << true << 9.0 << "4800,n,8,1";
    QTest::newRow("a port that is no number keeps its value") << QVariant("x") << "FAT" << QVariant("4800,n,8,1") << true << 9.0 << "4800,n,8,1";
    QTest::newRow("empty settings keep their value") << QVariant(5) << "FAT" << QVariant() << true << 5.0 << "1200,n,8,1";
    // clang-format on
}

void PortStepsTest::readPortSetting()
{
    QFETCH(QVariant, port);
    QFETCH(QString, device);
    QFETCH(QVariant, speed);
    QFETCH(bool, found);
    QFETCH(double, portAfter);
    QFETCH(QString, settingsAfter);
    addRow(port, device, speed);
    services::appState().fatPort = 9;
    services::appState().fatSettings = QStringLiteral("1200,n,8,1");
    QCOMPARE(devices::readPortSetting(devices::kFatDevice, {200, QStringLiteral("2400,n,8,1")}), found);
    QCOMPARE(services::appState().fatPort, portAfter);
    QCOMPARE(services::appState().fatSettings, settingsAfter);
    QCOMPARE(devices::portSetting(devices::kFatDevice).port, portAfter);
    QCOMPARE(devices::portSettingExists(devices::kFatDevice), found);
}

void PortStepsTest::openingFailuresLeaveThePortClosed_data()
{
    // clang-format off
    QTest::addColumn<double>("port");
    QTest::addColumn<QString>("settings");
    QTest::newRow("no such port (the analyzer's default)") << 200.0 << "2400,n,8,1";
    QTest::newRow("a number no port can have") << 100000.0 << "2400,n,8,1";
    QTest::newRow("port 0") << 0.0 << "2400,n,8,1";
    QTest::newRow("settings that are no settings") << 1.0 << "fast";
    // clang-format on
}

void PortStepsTest::openingFailuresLeaveThePortClosed()
{
    QFETCH(double, port);
    QFETCH(QString, settings);
    harness::VirtualPortPair line(1);
    QVERIFY2(line.isReady(), qPrintable(line.errorText()));
    devices::SerialControl control;
    // Open on COM1 first: a failed opening must not leave the earlier port in use.
    QVERIFY(!devices::openReceivePort(control, 1, QStringLiteral("2400,n,8,1")));
    QVERIFY(control.isOpen());
    const std::optional<QString> failure = devices::openReceivePort(control, port, settings);
    QVERIFY(failure);
    QVERIFY(!failure->isEmpty());
    QVERIFY(!control.isOpen());
    // Closing a closed port is no error either.
    devices::closePortIfOpen(control);
    QVERIFY(!control.isOpen());
}

void PortStepsTest::aReceivingPortStartsEmptyAndKeepsTheOrder()
{
    harness::SerialDevice analyzer(2);
    QVERIFY2(analyzer.isReady(), qPrintable(analyzer.errorText()));

    devices::SerialControl control;
    QSignalSpy spy(&control, &devices::SerialControl::received);
    QVERIFY(!devices::openReceivePort(control, 2, QStringLiteral("2400,n,8,1")));
    control.close();
    // Sent while the port was closed: no reading of it survives the next opening.
    QVERIFY(analyzer.send("(stale)"));
    // socat relays the bytes on its own time; they must be waiting before the port opens.
    QTest::qWait(500);
    QVERIFY(!devices::openReceivePort(control, 2, QStringLiteral("2400,n,8,1")));
    QVERIFY(analyzer.send("(0650"));
    QVERIFY(analyzer.send("0852)"));
    QTRY_COMPARE_WITH_TIMEOUT(received(spy), QStringLiteral("(06500852)"), 5000);
}

void PortStepsTest::charactersOfAClosedPortAreNotDelivered()
{
    harness::SerialDevice scale(2);
    QVERIFY2(scale.isReady(), qPrintable(scale.errorText()));
    devices::SerialControl control;
    QString got;
    // The first character closes the port, as a complete record does: the characters
    // that came with it are not delivered.
    connect(&control, &devices::SerialControl::received, this, [&](QChar c) {
        got += c;
        devices::closePortIfOpen(control);
    });
    QVERIFY(!devices::openReceivePort(control, 2, QStringLiteral("2400,n,8,1")));
    QVERIFY(scale.send("]0125"));
    QTRY_VERIFY_WITH_TIMEOUT(!got.isEmpty(), 5000);
    QTest::qWait(200);
    QCOMPARE(got, QStringLiteral("]"));
}

QTEST_MAIN(PortStepsTest)
#include "tst_port_steps.moc"
