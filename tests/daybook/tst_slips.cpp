// Receipt slips as the printers receive them: every printer mode's print and reprint of
// one stored receipt, read back byte for byte from a private CUPS server, the outside
// script's argument in mode "Normal", the drawn Mini3 slip, and the entry screens that
// send them (Save with "Print Slip", a double-click on the receipt grid).

#include "day_book_fixture.h"
#include "daybook/entry_screen.h"
#include "daybook/indiz/indiz_entry.h"
#include "store/receipts.h"
#include "daybook/slip_printing.h"
#include "print_server.h"
#include "sandbox.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/report_file.h"
#include "services/schema.h"
#include "services/spooler.h"
#include "services/sql.h"
#include "society.h"
#include "ui/grid.h"
#include "ui/page_printer.h"
#include "ui/report_output.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// Typed on 2 March for the receipt date 1 March: the slip shows the day it was typed.
const QDate kReceiptDate(2025, 3, 1);
// Passed to saveReceipt as the moment the receipt was typed, one day after kReceiptDate. The
// screen tests set the sandbox clock to this same moment before they open a screen.
const QDateTime kTyped(QDate(2025, 3, 2), QTime(7, 5, 9));

using harness::golden;

// Stores one fixed buffalo receipt of producer 123 for kReceiptDate, morning session, typed at
// kTyped, and returns the record number saveReceipt gives it. The slip functions are then called
// with that number. The receipt type is MNL unless a test passes another one: the older screen's
// tests pass ERR and the Indiz screen's tests pass EKO.
int storeReceipt(const QString &type = QStringLiteral("MNL"))
{
    store::NewReceipt r;
    r.receiptDate = kReceiptDate;
    r.session = QStringLiteral("AM");
    r.producerNo = 123;
    r.producerName = QStringLiteral("RAMAIAH");
    r.milkType = QStringLiteral("B");
    r.ltrs = 12;
    r.fat = 6.5;
    r.lr = 28;
    r.snf = 9.2;
    r.rate = 33.8;
    r.amount = 405.50;
    r.receiptType = type;
    return store::saveReceipt(services::mainDb(), r, kTyped);
}

// Runs both schema start-up groups on the main database before any receipt is stored. It then
// clears the program-wide app and spooler state, so nothing set by an earlier test function
// carries over. The society name set here is the one the slips print, as the expected POS bytes in
// saveWithPrintSlipPrintsTheStoredReceipt show.
void openDayBook(harness::Sandbox &sandbox)
{
    sandbox.openDatabases();
    services::schema::startupGroup1(services::mainDb());
    services::schema::startupGroup2(services::mainDb());
    services::appState() = {};
    services::appState().societyName = QStringLiteral("SRI LAKSHMI MPCS");
    services::spoolerState() = {};
}

// The default queue LASER and the slip printers MINI and POS.
void addQueues(harness::PrintServer &server, bool withMini = true)
{
    // Every queue is raw, and the captured job bytes are compared with golden files byte for byte.
    // Only LASER is added with the flag that makes it the default printer.
    QVERIFY2(server.isReady(), qPrintable(server.errorText()));
    QVERIFY(server.addRawQueue(QStringLiteral("LASER"), true));
    // Only aMissingSlipPrinterKeepsTheFile leaves this out, because it needs mode Mini to find no
    // MINI queue.
    if (withMini)
        QVERIFY(server.addRawQueue(QStringLiteral("MINI")));
    QVERIFY(server.addRawQueue(QStringLiteral("POS")));
}

// Every queue addQueues can create. Tests walk this list to prove that a job reached no queue
// other than the expected one.
const QStringList kQueues{QStringLiteral("LASER"), QStringLiteral("MINI"), QStringLiteral("POS")};

// The script stands in a folder whose name has a space and records how it was called.
QString installRecordingScript(harness::Sandbox &sandbox)
{
    // QUELM_HOME is pointed at this folder before the script is written.
    // normalModeHandsTheFileToTheScript then checks that the report file path lies inside it, so
    // the path the script receives contains a space.
    const QString folder = sandbox.path(QStringLiteral("society folder"));
    QDir().mkpath(folder);
    qputenv("QUELM_HOME", folder.toLocal8Bit());
    const QString record = sandbox.path(QStringLiteral("argument.txt"));
    // The script writes its argument count and its first argument as count|argument, for example
    // 1| followed by the path when it gets one argument. It writes a .tmp file first and moves it
    // into place, so the QTRY_VERIFY that waits for the record never opens a half-written file.
    // The record path is put in single quotes because it contains a space.
    harness::writeFile(services::reportScriptPath(),
                       QStringLiteral("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                           .arg(record)
                           .toUtf8());
    // Owner read, write and execute only; the script must be executable for the slip code to start
    // it.
    QFile::setPermissions(services::reportScriptPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return record;
}

// Runs pdftotext on the file with the given option and writes to standard output. If the tool
// fails or runs longer than 60 seconds, the result is a text starting with "pdftotext failed" plus
// the tool's error output. A comparison then fails with the reason in view instead of being made
// against empty text.
QString pdfText(const QString &path, const QString &option = QStringLiteral("-layout"))
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {option, path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The drawn slip's lines, blanks squeezed as pdftotext lays them out.
// The height of a word's box in the PDF, which follows its type size.
double wordHeight(const QString &bbox, const QString &word)
{
    // Matches each word element of the pdftotext -bbox output and captures yMin, yMax and the
    // word. The first element whose text equals the word gives yMax minus yMin. A word that is not
    // found gives 0, which mini3DrawsOnMini checks for before it divides by the height of Milk.
    static const QRegularExpression box(
        QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (const auto &m : box.globalMatch(bbox))
        if (m.captured(3) == word)
            return m.captured(2).toDouble() - m.captured(1).toDouble();
    return 0;
}

// Splits the text at newlines and drops lines that are blank after trimming or hold only a form
// feed. Each remaining line has its runs of spaces collapsed by simplified, so the drawn slip is
// compared word by word, whatever column spacing pdftotext lays out.
QStringList squeezedLines(const QString &text)
{
    QStringList out;
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty() && line.trimmed() != QLatin1String("\f"))
            out << line.simplified();
    return out;
}

void doubleClick(ui::Grid *grid, int row)
{
    // Grid rows count from 1 here, as textMatrix does, so row 1 is model row 0. The mouse goes to
    // the centre of column 1 of that row.
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 1));
    // A single click first selects the cell, then the double-click at the same point makes the
    // screen reprint that receipt.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

class SlipsTest : public QObject {
    Q_OBJECT
private slots:
    void everyModeReachesItsPrinter_data();
    void everyModeReachesItsPrinter();
    void normalModeHandsTheFileToTheScript();
    void normalModeWithoutScript();
    void aMissingReceiptPrintsNothing_data();
    void aMissingReceiptPrintsNothing();
    void aMissingSlipPrinterKeepsTheFile();
    void olderScreenSlip_data();
    void olderScreenSlip();
    void normalOrTabSlip_data();
    void normalOrTabSlip();
    void mini3DrawsOnMini();
    void mini3WithoutMiniUsesThePagePrinter();
    void screenPrintsAfterSaveAndOnDoubleClick();
    void saveWithPrintSlipPrintsTheStoredReceipt();
    void olderScreenReprintsOnDoubleClick();
    void indizScreenReprintsOnTheDefaultPrinter();
};

// Each row gives the printer mode, print or reprint, the CUPS queue that must receive the job and
// the golden file the job must match. Mode names match only with their exact case: Mini reprint
// goes to MINI, while lower-case mini is handled as an unknown mode and produces the same bytes as
// Epson's reprint on LASER. Some modes share a file: Mini2 sends one slip for both print and
// reprint, and POS sends Mini's bytes to the queue POS.
void SlipsTest::everyModeReachesItsPrinter_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("reprint");
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QString>("goldenFile");
    QTest::newRow("USB print") << "USB" << false << "LASER"
                               << "slip_tab_print_10.bin";
    QTest::newRow("USB reprint") << "USB" << true << "LASER"
                                 << "slip_tab_reprint_10.bin";
    QTest::newRow("Mini2 print") << "Mini2" << false << "MINI"
                                 << "slip_mini2.bin";
    QTest::newRow("Mini2 reprint") << "Mini2" << true << "MINI"
                                   << "slip_mini2.bin";
    QTest::newRow("Mini print") << "Mini" << false << "MINI"
                                << "slip_mini_print.bin";
    QTest::newRow("Mini reprint: tabbed, a line less") << "Mini" << true << "MINI"
                                                       << "slip_mini_reprint.bin";
    QTest::newRow("POS print") << "POS" << false << "POS"
                               << "slip_mini_print.bin";
    QTest::newRow("POS reprint") << "POS" << true << "POS"
                                 << "slip_mini_reprint.bin";
    QTest::newRow("CLOSED print") << "CLOSED" << false << "LASER"
                                  << "slip_tab_print_7.bin";
    QTest::newRow("CLOSED reprint") << "CLOSED" << true << "LASER"
                                    << "slip_tab_reprint_7.bin";
    QTest::newRow("USB3 print: one reverse feed") << "USB3" << false << "LASER"
                                                  << "slip_usb3_print.bin";
    QTest::newRow("USB3 reprint: no feed back") << "USB3" << true << "LASER"
                                                << "slip_tab_reprint_10.bin";
    QTest::newRow("Epson print: three reverse feeds") << "Epson" << false << "LASER"
                                                      << "slip_epson_print.bin";
    QTest::newRow("Epson reprint: no feed back") << "Epson" << true << "LASER"
                                                 << "slip_tab_reprint_14.bin";
    QTest::newRow("no mode") << "" << false << "LASER"
                             << "slip_tab_print_14.bin";
    QTest::newRow("case differs: any other mode") << "mini" << true << "LASER"
                                                  << "slip_tab_reprint_14.bin";
}

// The slip function returns nothing on success and the failure text otherwise, hence the negated
// QVERIFY. The job can reach the server shortly after the call returns, so the test waits for the
// printed state and then compares the captured bytes with retries.
void SlipsTest::everyModeReachesItsPrinter()
{
    QFETCH(QString, mode);
    QFETCH(bool, reprint);
    QFETCH(QString, queue);
    QFETCH(QString, goldenFile);
    harness::Sandbox sandbox;
    openDayBook(sandbox);
    harness::PrintServer server;
    addQueues(server);
    const int recordNo = storeReceipt();
    services::appState().printerMode = mode;

    QVERIFY(!daybook::printReceiptSlip(services::mainDb(), kReceiptDate, recordNo,
                                       reprint ? daybook::SlipForm::Reprint : daybook::SlipForm::Print));
    QVERIFY(server.waitUntilPrinted(queue));
    QTRY_COMPARE(server.captured(queue), golden(goldenFile));
    // No other queue may receive a copy, and every job on the expected queue carries the title
    // Quelm.
    for (const QString &other : kQueues)
        if (other != queue)
            QVERIFY2(server.jobs(other).isEmpty(), qPrintable(other));
    for (const auto &job : server.jobs(queue))
        QCOMPARE(job.title, QStringLiteral("Quelm"));
    QVERIFY(sandbox.messages.isEmpty());
}

// In mode Normal no queue receives anything. The slip text is written to the report file, and the
// file's path is handed to the outside script as its only argument, for print and reprint alike.
void SlipsTest::normalModeHandsTheFileToTheScript()
{
    harness::Sandbox sandbox;
    openDayBook(sandbox);
    harness::PrintServer server;
    addQueues(server);
    const int recordNo = storeReceipt();
    const QString record = installRecordingScript(sandbox);
    services::appState().printerMode = QStringLiteral("Normal");

    for (const auto form : {daybook::SlipForm::Print, daybook::SlipForm::Reprint}) {
        // The record is removed before each form, so the wait below sees the record written by
        // this call and not the one left by the print before it.
        QFile::remove(record);
        QVERIFY(!daybook::printReceiptSlip(services::mainDb(), kReceiptDate, recordNo, form));
        QTRY_VERIFY(QFile::exists(record));
        QFile f(record);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Exactly one argument, the report file's full path: the space in "society folder" did not
        // split it into two.
        QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("1|") + services::reportFilePath());
        QVERIFY(services::reportFilePath().contains(QStringLiteral("society folder")));
        // Print and reprint leave the same text in the report file.
        QCOMPARE(services::readReportBytes(), golden(QStringLiteral("slip_normal.txt")));
    }
    for (const QString &queue : kQueues)
        QVERIFY(server.jobs(queue).isEmpty());
    QVERIFY(sandbox.messages.isEmpty());
}

// No script is installed here. The call still returns no failure, but exactly one critical message
// names the script path that could not be started.
void SlipsTest::normalModeWithoutScript()
{
    harness::Sandbox sandbox;
    openDayBook(sandbox);
    const int recordNo = storeReceipt();
    services::appState().printerMode = QStringLiteral("Normal");
    QVERIFY(!daybook::printReceiptSlip(services::mainDb(), kReceiptDate, recordNo, daybook::SlipForm::Print));
    QCOMPARE(sandbox.messages.size(), 1);
    QCOMPARE(sandbox.messages.first().icon, services::MessageIcon::Critical);
    QCOMPARE(sandbox.messages.first().text,
             QStringLiteral("The report was not printed: %1 cannot be started.").arg(services::reportScriptPath()));
}

void SlipsTest::aMissingReceiptPrintsNothing_data()
{
    QTest::addColumn<QString>("mode");
    // Form 0 asks for a print, 1 for a reprint, and 2 for the drawn Mini3 slip.
    QTest::addColumn<int>("form"); // 0 print, 1 reprint, 2 drawn
    QTest::newRow("Epson print: not even the feed back") << "Epson" << 0;
    QTest::newRow("Mini reprint") << "Mini" << 1;
    QTest::newRow("Mini3") << "Mini3" << 2;
}

// A receipt is stored, but record 7 is asked for, and the expected message says it is not in the
// day book. The result must be missingReceiptText for that date and number, with the date shown as
// dd/MM/yyyy. Neither a report file nor any queue job may appear; in Epson's case not even the
// reverse feeds that precede a print.
void SlipsTest::aMissingReceiptPrintsNothing()
{
    QFETCH(QString, mode);
    QFETCH(int, form);
    harness::Sandbox sandbox;
    openDayBook(sandbox);
    harness::PrintServer server;
    addQueues(server);
    storeReceipt();
    services::appState().printerMode = mode;

    const auto failure = form == 2
                             ? daybook::printMini3Slip(services::mainDb(), kReceiptDate, 7)
                             : daybook::printReceiptSlip(services::mainDb(), kReceiptDate, 7,
                                                         form ? daybook::SlipForm::Reprint : daybook::SlipForm::Print);
    QCOMPARE(failure, daybook::missingReceiptText(kReceiptDate, 7));
    QCOMPARE(*failure, QStringLiteral("Record No 7 of 01/03/2025 is not in the day book; no slip was printed."));
    QVERIFY(!QFile::exists(services::reportFilePath()));
    for (const QString &queue : kQueues)
        QVERIFY(server.jobs(queue).isEmpty());
}

// MINI is not created, so mode Mini finds no slip printer. The call returns "No Default Printer Is
// Available.", the report file keeps the slip, and the default LASER queue is not used in its
// place.
void SlipsTest::aMissingSlipPrinterKeepsTheFile()
{
    harness::Sandbox sandbox;
    openDayBook(sandbox);
    harness::PrintServer server;
    addQueues(server, false);
    const int recordNo = storeReceipt();
    services::appState().printerMode = QStringLiteral("Mini");
    QCOMPARE(daybook::printReceiptSlip(services::mainDb(), kReceiptDate, recordNo, daybook::SlipForm::Print),
             QStringLiteral("No Default Printer Is Available."));
    QByteArray kept = golden(QStringLiteral("slip_mini_print.bin"));
    // The kept file is the Mini print slip without its last 8 bytes, that is, four of the CR LF
    // pairs that end the golden file.
    kept.chop(4 * 2);
    QCOMPARE(services::readReportBytes(), kept);
    QVERIFY(server.jobs(QStringLiteral("LASER")).isEmpty());
}

// The older screen's slip goes to the default printer in every listed mode. Only CLOSED changes
// the file, to the variant ending in 7 instead of 10.
void SlipsTest::olderScreenSlip_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("goldenFile");
    QTest::newRow("Mini: the default printer") << "Mini"
                                               << "older_slip_10.bin";
    QTest::newRow("Mini3: no drawn slip") << "Mini3"
                                          << "older_slip_10.bin";
    QTest::newRow("POS") << "POS"
                         << "older_slip_10.bin";
    QTest::newRow("Epson: no feed back") << "Epson"
                                         << "older_slip_10.bin";
    QTest::newRow("CLOSED") << "CLOSED"
                            << "older_slip_7.bin";
}

void SlipsTest::olderScreenSlip()
{
    QFETCH(QString, mode);
    QFETCH(QString, goldenFile);
    harness::Sandbox sandbox;
    openDayBook(sandbox);
    harness::PrintServer server;
    addQueues(server);
    // The receipt is stored as ERR and printed through printTabSlip in the Older layout. LASER
    // must receive it whatever the mode, and MINI and POS receive nothing.
    const int recordNo = storeReceipt(QStringLiteral("ERR"));
    services::appState().printerMode = mode;
    QVERIFY(!daybook::printTabSlip(services::mainDb(), kReceiptDate, recordNo, daybook::SlipForm::Print,
                                   daybook::SlipPrinting::Older));
    QVERIFY(server.waitUntilPrinted(QStringLiteral("LASER")));
    QTRY_COMPARE(server.captured(QStringLiteral("LASER")), golden(goldenFile));
    QVERIFY(server.jobs(QStringLiteral("MINI")).isEmpty());
    QVERIFY(server.jobs(QStringLiteral("POS")).isEmpty());
}

// The Indiz screen's slip: the short tab layout in every mode but "Normal", on the
// printer of the mode with its feed, and the reverse feed before a print.
void SlipsTest::normalOrTabSlip_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("reprint");
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QByteArray>("feedBack");
    QTest::addColumn<int>("feed");
    // The feed-back sequence as sent once. USB3 prints send it once and Epson prints send it three
    // times; reprints never send it.
    const QByteArray once("\x1bj\x90");
    // clang-format off
    QTest::newRow("USB")                          << "USB"    << false << "LASER" << QByteArray() << 10;
    // In mode Mini only a print goes to MINI; its reprint goes to the default LASER. Both end with
    // 3 feed pairs.
    QTest::newRow("Mini print: the printer MINI") << "Mini"   << false << "MINI"  << QByteArray() << 3;
    QTest::newRow("Mini reprint: the default")    << "Mini"   << true  << "LASER" << QByteArray() << 3;
    QTest::newRow("CLOSED")                       << "CLOSED" << false << "LASER" << QByteArray() << 7;
    QTest::newRow("USB3 print: one feed back")    << "USB3"   << false << "LASER" << once << 10;
    QTest::newRow("USB3 reprint: none")           << "USB3"   << true  << "LASER" << QByteArray() << 10;
    QTest::newRow("Epson print: three feeds back") << "Epson" << false << "LASER" << once.repeated(3) << 14;
    QTest::newRow("POS: the default printer")     << "POS"    << false << "LASER" << QByteArray() << 14;
    QTest::newRow("Mini3: no drawn slip")         << "Mini3"  << false << "LASER" << QByteArray() << 14;
    QTest::newRow("no mode")                      << ""       << true  << "LASER" << QByteArray() << 14;
    // clang-format on
}

void SlipsTest::normalOrTabSlip()
{
    QFETCH(QString, mode);
    QFETCH(bool, reprint);
    QFETCH(QString, queue);
    QFETCH(QByteArray, feedBack);
    QFETCH(int, feed);
    harness::Sandbox sandbox;
    openDayBook(sandbox);
    harness::PrintServer server;
    addQueues(server);
    // Stored as EKO, the receipt type that indizScreenReprintsOnTheDefaultPrinter also uses.
    const int recordNo = storeReceipt(QStringLiteral("EKO"));
    services::appState().printerMode = mode;
    QVERIFY(!daybook::printTabSlip(services::mainDb(), kReceiptDate, recordNo,
                                   reprint ? daybook::SlipForm::Reprint : daybook::SlipForm::Print,
                                   daybook::SlipPrinting::NormalOrTab));
    // The expected job is built, not read from a file. Cutting the 10 trailing CR LF pairs (20
    // bytes) off slip_tab_reprint_10.bin leaves the slip lines; the feed back goes in front and
    // feed CR LF pairs go behind. For USB3 print that is once + lines + 10 pairs; for Mini print
    // it is lines + 3 pairs, sent to MINI.
    QByteArray lines = golden(QStringLiteral("slip_tab_reprint_10.bin"));
    lines.chop(10 * 2);
    QVERIFY(server.waitUntilPrinted(queue));
    QTRY_COMPARE(server.captured(queue), feedBack + lines + QByteArrayLiteral("\r\n").repeated(feed));
    for (const QString &other : kQueues)
        if (other != queue)
            QVERIFY2(server.jobs(other).isEmpty(), qPrintable(other));
    QVERIFY(sandbox.messages.isEmpty());
}

// In mode Mini3 the slip is drawn, not written as text. MINI receives a PDF, which is saved and
// read back with pdftotext so its lines can be compared with the golden text. LASER gets nothing,
// and no report file is made.
void SlipsTest::mini3DrawsOnMini()
{
    harness::Sandbox sandbox;
    openDayBook(sandbox);
    harness::PrintServer server;
    addQueues(server);
    const int recordNo = storeReceipt();
    services::appState().printerMode = QStringLiteral("Mini3");

    QVERIFY(!daybook::printMini3Slip(services::mainDb(), kReceiptDate, recordNo));
    QVERIFY(server.waitUntilPrinted(QStringLiteral("MINI")));
    QTRY_VERIFY(server.captured(QStringLiteral("MINI")).startsWith("%PDF"));
    const QString pdf = sandbox.path(QStringLiteral("mini.pdf"));
    harness::writeFile(pdf, server.captured(QStringLiteral("MINI")));
    QCOMPARE(squeezedLines(pdfText(pdf)),
             squeezedLines(QString::fromLatin1(golden(QStringLiteral("slip_mini3_lines.txt")))));
    // The rate and amount stand one point larger: 11 against 10.
    const QString bbox = pdfText(pdf, QStringLiteral("-bbox"));
    // A height of 0 means the word was not found. Checking it first keeps the ratio below from
    // dividing by zero.
    QVERIFY(wordHeight(bbox, QStringLiteral("Milk")) > 0);
    // The ratio of box heights, times 10 and rounded: a Rate box 1.1 times as tall as the Milk box
    // gives 11.
    QCOMPARE(qRound(wordHeight(bbox, QStringLiteral("Rate")) / wordHeight(bbox, QStringLiteral("Milk")) * 10), 11);
    QVERIFY(server.jobs(QStringLiteral("LASER")).isEmpty());
    QVERIFY(!QFile::exists(services::reportFilePath()));
}

void SlipsTest::mini3WithoutMiniUsesThePagePrinter()
{
    harness::Sandbox sandbox;
    openDayBook(sandbox);
    const int recordNo = storeReceipt();
    const QString pdf = sandbox.path(QStringLiteral("page.pdf"));
    // Without a print server there is no MINI queue, so the drawn slip goes to the page printer.
    // This factory hands out a high-resolution PDF printer that writes to page.pdf, so the result
    // can be read with pdftotext.
    ui::setPagePrinterFactory([pdf] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return printer;
    });
    QVERIFY(!daybook::printMini3Slip(services::mainDb(), kReceiptDate, recordNo));
    // Reset to the empty factory right away, so the PDF printer is not handed to later tests in
    // the same process.
    ui::setPagePrinterFactory({});
    // The page printer's slip has the same lines as the one drawn on MINI.
    QCOMPARE(squeezedLines(pdfText(pdf)),
             squeezedLines(QString::fromLatin1(golden(QStringLiteral("slip_mini3_lines.txt")))));
}

void SlipsTest::screenPrintsAfterSaveAndOnDoubleClick()
{
    harness::Sandbox sandbox;
    openDayBook(sandbox);
    sandbox.setClock(kTyped);
    harness::PrintServer server;
    addQueues(server);
    const int recordNo = storeReceipt();
    services::appState().printerMode = QStringLiteral("Mini");

    daybook::EntryScreen screen;
    screen.load();
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    QVERIFY(screen.findChild<QCheckBox *>(QStringLiteral("chkPrintSlip"))->isEnabled());
    screen.findChild<QDateEdit *>(QStringLiteral("dtpReceiptDate"))->setDate(kReceiptDate);
    // The grid is loaded after the date change, and its row 1 must list the stored receipt with
    // its record number in column 11. A double-click on that row reprints the receipt to MINI in
    // the Mini reprint layout and puts its number into txtRecordNo.
    screen.loadEntryGrid();
    auto *grid = screen.findChild<ui::Grid *>(QStringLiteral("flgEntryGrid"));
    QCOMPARE(grid->textMatrix(1, 11), QString::number(recordNo));

    doubleClick(grid, 1);
    QVERIFY(server.waitUntilPrinted(QStringLiteral("MINI")));
    QTRY_COMPARE(server.captured(QStringLiteral("MINI")), golden(QStringLiteral("slip_mini_reprint.bin")));
    QCOMPARE(screen.findChild<QLineEdit *>(QStringLiteral("txtRecordNo"))->text(), QString::number(recordNo));

    // An empty row prints nothing and says nothing.
    doubleClick(grid, 2);
    // Still one job on MINI: the double-click on the empty row added nothing.
    QCOMPARE(server.jobs(QStringLiteral("MINI")).size(), 1);
    QVERIFY(sandbox.messages.isEmpty());
}

void SlipsTest::saveWithPrintSlipPrintsTheStoredReceipt()
{
    harness::Sandbox sandbox;
    openDayBook(sandbox);
    sandbox.setClock(QDateTime(QDate(2026, 12, 12), QTime(6, 5, 0)));
    harness::PrintServer server;
    addQueues(server);
    harness::rateSettings({.snf = 0.36, .buffaloRate = 700, .cowRate = 300});
    harness::snfPenalty({.milkType = "B", .snf = 9.1, .penality = 0.5});
    harness::producer({.pno = 12, .pname = "RAMAIAH", .cat = "M"});
    services::appState().printerMode = QStringLiteral("POS");

    daybook::EntryScreen screen;
    screen.load();
    screen.show();
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    screen.findChild<QCheckBox *>(QStringLiteral("chkPrintSlip"))->setChecked(true);
    // The code 121 reaches the slip as producer 12, because the screen keeps all but the code's
    // last digit. Each field is ended with Enter, as a user would type it.
    for (const auto &[name, keys] : {std::pair{"txtProducerNo", "121"}, std::pair{"txtLtrs", "10.5"},
                                     std::pair{"txtLR", "30"}, std::pair{"txtFat", "6"}}) {
        QWidget *w = screen.findChild<QWidget *>(QLatin1String(name));
        w->setFocus();
        QTest::keyClicks(w, QLatin1String(keys));
        QTest::keyClick(w, Qt::Key_Return);
    }
    screen.findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
    QVERIFY(server.waitUntilPrinted(QStringLiteral("POS")));
    // Amount 435.75 is 10.5 litres times the rate 41.5. The SNF 9.12 agrees with 30 / 4 + 0.21 × 6
    // + the setting 0.36 = 7.5 + 1.26 + 0.36. The date and time are the sandbox clock's,
    // 12/12/2026 06:05.
    const QByteArray expected = "* * * * NORVALE DAIRY * * * *\r\n\r\nSRI LAKSHMI MPCS\r\n"
                                "PrNo : 12  RAMAIAH\r\nDate : 12/12/2026  AM  06:05\r\n"
                                "Milk : B    Liters : 10.5\r\nFAT  : 6  LR : 30  SNF : 9.12\r\n\r\n"
                                "Rate : 41.5   Amount : 435.75\r\n\r\n\r\n\r\n\r\n";
    QTRY_COMPARE(server.captured(QStringLiteral("POS")), expected);
    QVERIFY(sandbox.messages.isEmpty());
}

void SlipsTest::olderScreenReprintsOnDoubleClick()
{
    harness::Sandbox sandbox;
    openDayBook(sandbox);
    sandbox.setClock(kTyped);
    harness::PrintServer server;
    addQueues(server);
    const int recordNo = storeReceipt(QStringLiteral("ERR"));
    services::appState().printerMode = QStringLiteral("Mini");

    // In the older screen variant, the double-click reprint goes to LASER in the older layout even
    // in mode Mini, and MINI stays empty.
    daybook::EntryScreen screen(daybook::olderEntry());
    screen.load();
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    screen.findChild<QDateEdit *>(QStringLiteral("dtpReceiptDate"))->setDate(kReceiptDate);
    screen.loadEntryGrid();
    auto *grid = screen.findChild<ui::Grid *>(QStringLiteral("flgEntryGrid"));
    QCOMPARE(grid->textMatrix(1, 11), QString::number(recordNo));
    doubleClick(grid, 1);
    QVERIFY(server.waitUntilPrinted(QStringLiteral("LASER")));
    QTRY_COMPARE(server.captured(QStringLiteral("LASER")), golden(QStringLiteral("older_slip_10.bin")));
    QVERIFY(server.jobs(QStringLiteral("MINI")).isEmpty());
    QVERIFY(sandbox.messages.isEmpty());
}

// In mode "Mini" the Indiz screen's reprint goes to the default printer in the tab
// layout, not to the printer MINI.
void SlipsTest::indizScreenReprintsOnTheDefaultPrinter()
{
    harness::Sandbox sandbox;
    openDayBook(sandbox);
    sandbox.setClock(kTyped);
    harness::PrintServer server;
    addQueues(server);
    const int recordNo = storeReceipt(QStringLiteral("EKO"));
    services::appState().printerMode = QStringLiteral("Mini");

    daybook::EntryScreen screen(daybook::indizEntry());
    screen.load();
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    screen.findChild<QDateEdit *>(QStringLiteral("dtpReceiptDate"))->setDate(kReceiptDate);
    screen.loadEntryGrid();
    doubleClick(screen.findChild<ui::Grid *>(QStringLiteral("flgEntryGrid")), 1);
    QVERIFY(server.waitUntilPrinted(QStringLiteral("LASER")));
    // The Indiz reprint is the tab slip's lines with their 10 trailing CR LF pairs removed,
    // followed by 3 pairs. These are the same 3 pairs mode Mini gets in normalOrTabSlip.
    QByteArray lines = golden(QStringLiteral("slip_tab_reprint_10.bin"));
    lines.chop(10 * 2);
    QTRY_COMPARE(server.captured(QStringLiteral("LASER")), lines + QByteArrayLiteral("\r\n").repeated(3));
    QVERIFY(server.jobs(QStringLiteral("MINI")).isEmpty());
    QVERIFY(sandbox.messages.isEmpty());
}

QTEST_MAIN(SlipsTest)
#include "tst_slips.moc"
