// Raw jobs as the printer receives them: USB_PRINTING, the reverse feeds, the queue
// purge and the launcher's "Cancel Printing", against a private CUPS server.

#include "app/launcher.h"
#include "print_server.h"
#include "sandbox.h"
#include "services/program_folder.h"
#include "services/report_file.h"
#include "services/spooler.h"
#include "services/usb_printing.h"
#include "ui/usb_printing_screen.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <cups/cups.h>

namespace {

// A missing golden file aborts the whole run with qFatal, not just the current test.
QByteArray golden(const QString &name)
{
    QFile f(qEnvironmentVariable("QUELM_TEST_DIR") + QStringLiteral("/golden/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("golden file %s missing", qPrintable(name));
    return f.readAll();
}

// Keeps the server's job order, so a list of one title also checks that one job was sent.
QStringList titles(const QList<harness::PrintServer::Job> &jobs)
{
    QStringList out;
    for (const auto &job : jobs)
        out << job.title;
    return out;
}

// Only a visible top-level widget named USB_PRINTING counts; a hidden one is treated as closed.
ui::UsbPrinting *openUsbPrinting()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("USB_PRINTING") && w->isVisible())
            return qobject_cast<ui::UsbPrinting *>(w);
    return nullptr;
}

// An empty name, as in the last reverseFeeds row, sends the feed to the default queue instead.
void setUsb002(const QString &printer)
{
    services::siteSettings()->setValue(QStringLiteral("printers/usb002"), printer);
}

} // namespace

class SpoolerTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void reportLines_data();
    void reportLines();
    void usbPrintingSendsTheFileInOneJob();
    void usbPrintingWithoutDefaultPrinterStaysOpen();
    void reverseFeeds_data();
    void reverseFeeds();
    void reverseFeedToAnUnknownPrinter();
    void findDefaultPrinterKeepsTheLastOneFound();
    void cancelPrinterJobs_data();
    void cancelPrinterJobs();
    void cancelPrintingPurgesTheDefaultQueue();
    void cancelPrintingWithoutSpoolerStillEmptiesTheFile();
};

// findDefaultPrinter keeps the last name it found, so the state is cleared to stop one test's
// printer from leaking into the next.
void SpoolerTest::init()
{
    services::spoolerState() = {};
}

void SpoolerTest::reportLines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("sent");
    // Lines end in CR LF after conversion, a bare LF included. A last line without an end gets
    // one, and a final LF follows the last line. An empty file sends only that LF.
    QTest::newRow("empty file: a single LF") << QByteArray() << QByteArray("\n");
    QTest::newRow("CR LF lines") << QByteArray("AB\r\nC\r\n") << QByteArray("AB\r\nC\r\n\n");
    QTest::newRow("last line without its end") << QByteArray("AB\r\nC") << QByteArray("AB\r\nC\r\n\n");
    QTest::newRow("a lone LF ends a line too") << QByteArray("AB\nC\n") << QByteArray("AB\r\nC\r\n\n");
    QTest::newRow("an empty line stays") << QByteArray("A\r\n\r\nB\r\n") << QByteArray("A\r\n\r\nB\r\n\n");
    // Other bytes, a TAB or a Latin-1 0xE9, pass unchanged.
    QTest::newRow("TABs and Latin-1 pass as they are") << QByteArray("\tR\xE9s\r\n") << QByteArray("\tR\xE9s\r\n\n");
}

void SpoolerTest::reportLines()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, sent);
    QCOMPARE(services::rawReportBytes(file, services::kUsbPrintingFeed), sent);
}

void SpoolerTest::usbPrintingSendsTheFileInOneJob()
{
    harness::Sandbox sandbox;
    harness::PrintServer server;
    QVERIFY2(server.isReady(), qPrintable(server.errorText()));
    // The true makes LASER the default queue. usbPrintingWithoutDefaultPrinterStaysOpen omits it
    // to exercise the no-default path.
    QVERIFY(server.addRawQueue(QStringLiteral("LASER"), true));
    harness::writeFile(services::reportFilePath(), "AB\r\nC\r\n");

    QVERIFY(ui::usbPrinting());
    QVERIFY(server.waitUntilPrinted(QStringLiteral("LASER")));
    // waitUntilPrinted precedes the compare, and QTRY_COMPARE retries because the captured bytes
    // may still be landing.
    QTRY_COMPARE(server.captured(QStringLiteral("LASER")), golden(QStringLiteral("usb_printing.bin")));
    QCOMPARE(titles(server.jobs(QStringLiteral("LASER"))), QStringList{QStringLiteral("Quelm")});
    QVERIFY(!openUsbPrinting());
    QVERIFY(sandbox.messages.isEmpty());
}

void SpoolerTest::usbPrintingWithoutDefaultPrinterStaysOpen()
{
    harness::Sandbox sandbox;
    harness::PrintServer server;
    QVERIFY2(server.isReady(), qPrintable(server.errorText()));
    QVERIFY(server.addRawQueue(QStringLiteral("LASER")));
    harness::writeFile(services::reportFilePath(), "X\r\n");

    // With no default queue the call fails, shows one message with no icon and leaves the
    // USB_PRINTING screen open for another try.
    QVERIFY(!ui::usbPrinting());
    QCOMPARE(sandbox.messageTexts(), QStringList{QStringLiteral("The printer Name you typed wasn't recognised.")});
    QCOMPARE(sandbox.messages.first().icon, services::MessageIcon::None);
    ui::UsbPrinting *screen = openUsbPrinting();
    QVERIFY(screen);
    QCOMPARE(screen->windowTitle(), QStringLiteral("USB_PRINTING"));

    // Once there is a default printer, PRINT sends the file and the screen closes.
    QVERIFY(server.makeDefault(QStringLiteral("LASER")));
    // PRINT looks up the default printer again at the press, so it finds LASER now. The message
    // count stays at the earlier one.
    screen->findChild<QPushButton *>(QStringLiteral("cmdPrint"))->click();
    QVERIFY(!openUsbPrinting());
    QVERIFY(server.waitUntilPrinted(QStringLiteral("LASER")));
    QTRY_COMPARE(server.captured(QStringLiteral("LASER")), QByteArray("X\r\n\n"));
    QCOMPARE(sandbox.messages.size(), 1);
}

void SpoolerTest::reverseFeeds_data()
{
    QTest::addColumn<QString>("usb002");
    QTest::addColumn<int>("times");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("goldenFile");
    // Columns: the usb002 setting, one feed or three, the queue expected to receive it, and its
    // golden bytes.
    QTest::newRow("once to the USB002 printer") << "SLIP" << 1 << "SLIP"
                                                << "reverse_feed_once.bin";
    QTest::newRow("thrice to the USB002 printer") << "SLIP" << 3 << "SLIP"
                                                  << "reverse_feed_thrice.bin";
    QTest::newRow("no USB002 printer: the default one") << "" << 1 << "LASER"
                                                        << "reverse_feed_once.bin";
}

void SpoolerTest::reverseFeeds()
{
    QFETCH(QString, usb002);
    QFETCH(int, times);
    QFETCH(QString, target);
    QFETCH(QString, goldenFile);
    harness::Sandbox sandbox;
    harness::PrintServer server;
    QVERIFY2(server.isReady(), qPrintable(server.errorText()));
    QVERIFY(server.addRawQueue(QStringLiteral("LASER"), true));
    QVERIFY(server.addRawQueue(QStringLiteral("SLIP")));
    setUsb002(usb002);

    // times picks reverseFeedOnce or reverseFeedThrice. The other queue must stay empty, and no
    // message may appear.
    QVERIFY(times == 1 ? services::reverseFeedOnce() : services::reverseFeedThrice());
    QVERIFY(server.waitUntilPrinted(target));
    QTRY_COMPARE(server.captured(target), golden(goldenFile));
    QCOMPARE(titles(server.jobs(target)), QStringList{QStringLiteral("Quelm")});
    const QString other = target == QLatin1String("SLIP") ? QStringLiteral("LASER") : QStringLiteral("SLIP");
    QVERIFY(server.jobs(other).isEmpty());
    QVERIFY(sandbox.messages.isEmpty());
}

void SpoolerTest::reverseFeedToAnUnknownPrinter()
{
    harness::Sandbox sandbox;
    harness::PrintServer server;
    QVERIFY2(server.isReady(), qPrintable(server.errorText()));
    QVERIFY(server.addRawQueue(QStringLiteral("LASER"), true));
    // A named but unknown printer does not fall back to the default queue the way an empty name
    // does. It fails with a message and prints nothing.
    setUsb002(QStringLiteral("GONE"));

    QVERIFY(!services::reverseFeedThrice());
    QCOMPARE(sandbox.messageTexts(), QStringList{QStringLiteral("The Printer Name you typed wasn't recognized.")});
    QVERIFY(server.jobs(QStringLiteral("LASER")).isEmpty());
}

void SpoolerTest::findDefaultPrinterKeepsTheLastOneFound()
{
    harness::Sandbox sandbox;
    harness::PrintServer server;
    QVERIFY2(server.isReady(), qPrintable(server.errorText()));
    QVERIFY(server.addRawQueue(QStringLiteral("LASER")));
    // With no default on the server, the stored name comes back unchanged. Once LASER is the
    // default, it is returned and stored.
    services::spoolerState().defaultPrinterName = QStringLiteral("EARLIER");
    QCOMPARE(services::findDefaultPrinter(), QStringLiteral("EARLIER"));

    QVERIFY(server.makeDefault(QStringLiteral("LASER")));
    QCOMPARE(services::findDefaultPrinter(), QStringLiteral("LASER"));
    QCOMPARE(services::spoolerState().defaultPrinterName, QStringLiteral("LASER"));
}

void SpoolerTest::cancelPrinterJobs_data()
{
    QTest::addColumn<QString>("printer");
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("waitingAfter");
    QTest::newRow("purge empties the queue") << "LASER" << services::kPrinterControlPurge << true << 0;
    // Refused calls leave both held jobs waiting. Pause is accepted yet also leaves two.
    QTest::newRow("an empty name is refused") << "" << services::kPrinterControlPurge << false << 2;
    QTest::newRow("an unknown printer is refused") << "GONE" << services::kPrinterControlPurge << false << 2;
    QTest::newRow("an unknown command is refused") << "LASER" << 4 << false << 2;
    QTest::newRow("pause keeps the jobs") << "LASER" << services::kPrinterControlPause << true << 2;
}

void SpoolerTest::cancelPrinterJobs()
{
    QFETCH(QString, printer);
    QFETCH(int, command);
    QFETCH(bool, accepted);
    QFETCH(int, waitingAfter);
    harness::Sandbox sandbox;
    harness::PrintServer server;
    QVERIFY2(server.isReady(), qPrintable(server.errorText()));
    QVERIFY(server.addRawQueue(QStringLiteral("LASER"), true));
    // Held jobs stay waiting, so the purge has something to remove. An empty capture afterwards
    // shows nothing reached the printer.
    QVERIFY(server.holdJobs(QStringLiteral("LASER")));
    QVERIFY(server.submitJob(QStringLiteral("LASER"), "one", QStringLiteral("letter.odt")));
    QVERIFY(server.submitJob(QStringLiteral("LASER"), "two", QStringLiteral("Quelm")));
    QCOMPARE(server.waitingJobs(QStringLiteral("LASER")), 2);

    QCOMPARE(services::cancelPrinterJobs(printer, command), accepted);
    QCOMPARE(server.waitingJobs(QStringLiteral("LASER")), waitingAfter);
    QCOMPARE(server.captured(QStringLiteral("LASER")), QByteArray());
}

void SpoolerTest::cancelPrintingPurgesTheDefaultQueue()
{
    harness::Sandbox sandbox;
    harness::PrintServer server;
    QVERIFY2(server.isReady(), qPrintable(server.errorText()));
    QVERIFY(server.addRawQueue(QStringLiteral("LASER"), true));
    QVERIFY(server.addRawQueue(QStringLiteral("SLIP")));
    QVERIFY(server.holdJobs(QStringLiteral("LASER")));
    QVERIFY(server.holdJobs(QStringLiteral("SLIP")));
    QVERIFY(server.submitJob(QStringLiteral("LASER"), "report", QStringLiteral("Quelm")));
    QVERIFY(server.submitJob(QStringLiteral("LASER"), "letter", QStringLiteral("letter.odt")));
    QVERIFY(server.submitJob(QStringLiteral("SLIP"), "slip", QStringLiteral("Quelm")));
    harness::writeFile(services::reportFilePath(), "LAST REPORT\r\n");

    app::Launcher launcher;
    // "Command14" is the launcher's Cancel Printing button.
    auto *cancel = launcher.findChild<QPushButton *>(QStringLiteral("Command14"));
    QVERIFY(cancel->isEnabled());
    cancel->click();

    // The report file is emptied but kept. Both LASER jobs go, including the one not titled Quelm,
    // while SLIP's waiting job stays.
    QCOMPARE(services::readReportBytes(), QByteArray());
    QVERIFY(QFile::exists(services::reportFilePath()));
    QCOMPARE(server.waitingJobs(QStringLiteral("LASER")), 0);
    QCOMPARE(server.waitingJobs(QStringLiteral("SLIP")), 1);
    QCOMPARE(server.captured(QStringLiteral("LASER")), QByteArray());
    QVERIFY(sandbox.messages.isEmpty());

    // The default printer is looked up afresh at each press.
    QVERIFY(server.makeDefault(QStringLiteral("SLIP")));
    harness::writeFile(services::reportFilePath(), "AGAIN\r\n");
    cancel->click();
    QCOMPARE(services::readReportBytes(), QByteArray());
    QCOMPARE(server.waitingJobs(QStringLiteral("SLIP")), 0);
    QVERIFY(sandbox.messages.isEmpty());
}

void SpoolerTest::cancelPrintingWithoutSpoolerStillEmptiesTheFile()
{
    harness::Sandbox sandbox;
    // Points CUPS at a socket with no server behind it; cupsSetServer(nullptr) then restores the
    // default server for later tests. The report file must still be emptied, with no message.
    cupsSetServer(qPrintable(sandbox.path(QStringLiteral("no-spooler.sock"))));
    harness::writeFile(services::reportFilePath(), "LAST REPORT\r\n");
    services::cancelPrinting();
    cupsSetServer(nullptr);
    QCOMPARE(services::readReportBytes(), QByteArray());
    QVERIFY(sandbox.messages.isEmpty());
}

QTEST_MAIN(SpoolerTest)
#include "tst_spooler.moc"
