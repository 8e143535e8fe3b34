// The pass book of a session and its KG variant: the figures of a block, and the text
// as the slip printer receives it from a private CUPS server (or the outside script
// finds it in Dayreport.txt), deleted receipts left out.

#include "day_book_fixture.h"
#include "daybook/entry_screen.h"
#include "daybook/pass_book.h"
#include "store/receipts.h"
#include "daybook/slip_printing.h"
#include "print_server.h"
#include "sandbox.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/report_file.h"
#include "services/schema.h"
#include "services/spooler.h"
#include "ui/report_output.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QTest>

namespace {

// Every receipt, block read and print call in these tests uses this one date.
const QDate kDate(2025, 3, 1);
// Saved as each receipt's printed time and set as the sandbox clock, so every run sees the same
// moment; cowOnlySession also puts it in its heading.
const QDateTime kPrinted(kDate, QTime(19, 45, 30));

using harness::golden;

// Saves one manual receipt for producer 12 on kDate with the given session and milk type, and
// returns saveReceipt's result, which fillSession hands to softDeleteRecord to delete that
// receipt.
int store(const QString &session, const QString &type, double ltrs, double kgs, double kgFat, double kgSnf)
{
    store::NewReceipt r;
    r.receiptDate = kDate;
    r.session = session;
    r.producerNo = 12;
    r.milkType = type;
    r.ltrs = ltrs;
    r.kgs = kgs;
    r.kgFat = kgFat;
    r.kgSnf = kgSnf;
    r.receiptType = QStringLiteral("MNL");
    return store::saveReceipt(services::mainDb(), r, kPrinted);
}

// Morning: two buffalo receipts and a cow receipt count; a deleted buffalo receipt and
// the evening's receipt do not.
void fillSession(harness::Sandbox &sandbox)
{
    // The databases are opened and startupGroup1 then startupGroup2 run before anything is stored.
    sandbox.openDatabases();
    services::schema::startupGroup1(services::mainDb());
    services::schema::startupGroup2(services::mainDb());
    // App and spooler state are reset so that a printerMode or other setting left by an earlier
    // test function does not carry into this one.
    services::appState() = {};
    services::appState().societyName = QStringLiteral("SRI LAKSHMI MPCS");
    services::spoolerState() = {};
    sandbox.setClock(kPrinted);
    store(QStringLiteral("AM"), QStringLiteral("B"), 9.7, 10, 0.65, 0.90);
    // Stored and then soft-deleted, so its 40 litres must stay out of the AM block that the
    // printed pass books are compared against.
    const int deleted = store(QStringLiteral("AM"), QStringLiteral("B"), 40, 41, 3, 4);
    QVERIFY(store::softDeleteRecord(services::mainDb(), kDate, deleted, kPrinted));
    store(QStringLiteral("AM"), QStringLiteral("C"), 5, 5.15, 0.21, 0.43);
    store(QStringLiteral("AM"), QStringLiteral("B"), 11.6, 12, 0.84, 1.08);
    // The only PM receipt; cowOnlySession reads it, and it must not show in any AM pass book.
    store(QStringLiteral("PM"), QStringLiteral("C"), 7, 7.2, 0.3, 0.6);
}

// LASER is added with addRawQueue's second argument set to true, MINI and POS without it; withMini
// false leaves MINI out for posWithoutMini.
void addQueues(harness::PrintServer &server, bool withMini = true)
{
    // Fails with the server's error text if the print server did not start.
    QVERIFY2(server.isReady(), qPrintable(server.errorText()));
    QVERIFY(server.addRawQueue(QStringLiteral("LASER"), true));
    if (withMini)
        QVERIFY(server.addRawQueue(QStringLiteral("MINI")));
    QVERIFY(server.addRawQueue(QStringLiteral("POS")));
}

} // namespace

class PassBookTest : public QObject {
    Q_OBJECT
private slots:
    void figures_data();
    void figures();
    void passBookReachesItsPrinter_data();
    void passBookReachesItsPrinter();
    void posWithoutMini();
    void normalModeHandsTheFileToTheScript();
    void cowOnlySession();
    void kgSummary();
    void printPassBookButton();
};

void PassBookTest::figures_data()
{
    QTest::addColumn<QList<double>>("sums"); // litres, kgs, kg FAT, kg SNF
    // Expected litres, kgs, kg FAT, kg SNF, FAT % and SNF %, in the order figures() lists them.
    QTest::addColumn<QList<double>>("figures");
    // 9.7+11.6 litres, 10+12 kg, 0.65+0.84 kg FAT and 0.90+1.08 kg SNF; FAT % = 1.49/22×100 =
    // 6.77, shown as 6.8, and SNF % = 1.98/22×100 = 9.
    QTest::newRow("two buffalo receipts")
        << QList<double>{21.3, 22, 1.49, 1.98} << QList<double>{21.3, 22, 1.49, 1.98, 6.8, 9};
    // With the cow receipt added, kgs round to 27.15 and kg SNF to 2.41 first, and the percentages
    // use these: SNF % is 2.41/27.15×100 = 8.88, where the raw sums would give 8.86, and FAT % is
    // 1.7/27.15×100 = 6.3.
    QTest::newRow("rounded kilograms weigh")
        << QList<double>{26.3, 27.154, 1.704, 2.406} << QList<double>{26.3, 27.15, 1.7, 2.41, 6.3, 8.88};
    // Litres round to one place and kilograms to two, ties to even: 0.25 to 0.2, 0.125 to 0.12,
    // 0.005 to 0 and 0.015 to 0.02; SNF % is then 0.02/0.12×100 = 16.67.
    QTest::newRow("ties to even") << QList<double>{0.25, 0.125, 0.005, 0.015}
                                  << QList<double>{0.2, 0.12, 0, 0.02, 0, 16.67};
    // kgs 0.004 rounds to 0, and with no kilograms both percentages are 0 instead of a division by
    // zero.
    QTest::newRow("no kilograms: FAT and SNF 0")
        << QList<double>{3, 0.004, 0.2, 0.3} << QList<double>{3, 0, 0.2, 0.3, 0, 0};
    // An empty block yields all zeros.
    QTest::newRow("no receipts") << QList<double>{0, 0, 0, 0} << QList<double>{0, 0, 0, 0, 0, 0};
}

void PassBookTest::figures()
{
    QFETCH(QList<double>, sums);
    QFETCH(QList<double>, figures);
    const daybook::PassBookFigures f = daybook::passBookFigures(sums[0], sums[1], sums[2], sums[3]);
    QCOMPARE((QList<double>{f.litres, f.kgs, f.kgFat, f.kgSnf, f.fatPercent, f.snfPercent}), figures);
}

void PassBookTest::passBookReachesItsPrinter_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QString>("goldenFile");
    // Each row gives a printer mode, the one queue that must receive the job, and the bytes it
    // must hold; POS and Mini3 both land on MINI with the same bytes, and Epson goes to LASER.
    QTest::newRow("Mini") << "Mini"
                          << "MINI"
                          << "pass_book_mini.bin";
    QTest::newRow("POS: on MINI, not POS") << "POS"
                                           << "MINI"
                                           << "pass_book_pos.bin";
    QTest::newRow("Mini3: raw on MINI") << "Mini3"
                                        << "MINI"
                                        << "pass_book_pos.bin";
    QTest::newRow("Epson: three reverse feeds") << "Epson"
                                                << "LASER"
                                                << "pass_book_epson.bin";
}

void PassBookTest::passBookReachesItsPrinter()
{
    QFETCH(QString, mode);
    QFETCH(QString, queue);
    QFETCH(QString, goldenFile);
    harness::Sandbox sandbox;
    fillSession(sandbox);
    harness::PrintServer server;
    addQueues(server);
    // Set after fillSession, which clears the app state.
    services::appState().printerMode = mode;
    // A false result means the pass book was sent without an error; posWithoutMini shows the
    // message returned on failure.
    QVERIFY(!daybook::printPassBook(services::mainDb(), kDate, QStringLiteral("AM")));
    QVERIFY(server.waitUntilPrinted(queue));
    // QTRY_COMPARE retries because the captured bytes may still be arriving after the job shows as
    // printed.
    QTRY_COMPARE(server.captured(queue), golden(goldenFile));
    // The job must reach only its own queue.
    for (const QString &other : {QStringLiteral("LASER"), QStringLiteral("MINI"), QStringLiteral("POS")})
        if (other != queue)
            QVERIFY(server.jobs(other).isEmpty());
    // The sandbox recorded no messages during the print.
    QVERIFY(sandbox.messages.isEmpty());
}

void PassBookTest::posWithoutMini()
{
    harness::Sandbox sandbox;
    fillSession(sandbox);
    harness::PrintServer server;
    // Without MINI, POS mode has no printer to use, and it must not fall back to the POS or LASER
    // queue.
    addQueues(server, false);
    services::appState().printerMode = QStringLiteral("POS");
    QCOMPARE(daybook::printPassBook(services::mainDb(), kDate, QStringLiteral("AM")),
             QStringLiteral("No Default Printer Is Available."));
    // The report file still holds the POS pass book, that is, the golden bytes without their last
    // 8.
    QByteArray kept = golden(QStringLiteral("pass_book_pos.bin"));
    kept.chop(4 * 2);
    QCOMPARE(services::readReportBytes(), kept);
    QVERIFY(server.jobs(QStringLiteral("POS")).isEmpty());
    QVERIFY(server.jobs(QStringLiteral("LASER")).isEmpty());
}

void PassBookTest::normalModeHandsTheFileToTheScript()
{
    harness::Sandbox sandbox;
    fillSession(sandbox);
    // The stub script writes its first argument here through a temporary file and a rename, so the
    // file appears only when complete and the QTRY_VERIFY below never reads half of it.
    const QString record = sandbox.path(QStringLiteral("argument.txt"));
    harness::writeFile(
        services::reportScriptPath(),
        QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(record).toUtf8());
    // Owner read, write and execute, so the stub can be run.
    QFile::setPermissions(services::reportScriptPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    services::appState().printerMode = QStringLiteral("Normal");
    QVERIFY(!daybook::printPassBook(services::mainDb(), kDate, QStringLiteral("AM")));
    QTRY_VERIFY(QFile::exists(record));
    QFile f(record);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The script is handed the report file's path as its only argument.
    QCOMPARE(QString::fromUtf8(f.readAll()), services::reportFilePath());
    // In Normal mode the report file holds the plain-text pass book of the golden file.
    QCOMPARE(services::readReportBytes(), golden(QStringLiteral("pass_book_normal.txt")));
    QVERIFY(sandbox.messages.isEmpty());
}

void PassBookTest::cowOnlySession()
{
    harness::Sandbox sandbox;
    fillSession(sandbox);
    // Built by hand, so the first heading line is the given society text S.
    const daybook::PassBookHeading heading{QStringLiteral("S"), QStringLiteral("USB"), kDate, QStringLiteral("PM"),
                                           kPrinted};
    // Reads the PM block for one milk type; the block read with an empty type is passed as the
    // third block.
    const auto block = [](const QString &type) {
        return daybook::readPassBookBlock(services::mainDb(), kDate, QStringLiteral("PM"), type);
    };
    // The PM session holds only the 7-litre cow receipt, so the buffalo block is empty and brings
    // no lines.
    const QStringList lines =
        daybook::passBookLines(heading, block(QStringLiteral("B")), block(QStringLiteral("C")), block(QString()));
    const QString rule(20, QLatin1Char('-'));
    QCOMPARE(lines.mid(6), (QStringList{QStringLiteral("\tMilk   : Cow"), QStringLiteral("\tLtrs   : 7"),
                                        QStringLiteral("\tFAT    : 4.2"), QStringLiteral("\tSNF    : 8.33"), rule,
                                        QStringLiteral("\tTotal "), rule, QStringLiteral("\tLtrs   : 7"),
                                        QStringLiteral("\tFAT    : 4.2"), QStringLiteral("\tSNF    : 8.33")}));
    // The first two lines are the heading's society text and then the title.
    QCOMPARE(lines.mid(0, 2), (QStringList{QStringLiteral("S"), QStringLiteral("PASSBOOK")}));
}

void PassBookTest::kgSummary()
{
    harness::Sandbox sandbox;
    fillSession(sandbox);
    harness::PrintServer server;
    addQueues(server);
    services::appState().printerMode = QStringLiteral("Mini");
    // In Mini mode the KG summary goes to LASER, not to MINI, which takes the pass book.
    QVERIFY(!daybook::printKgSummary(services::mainDb(), kDate, QStringLiteral("AM")));
    QVERIFY(server.waitUntilPrinted(QStringLiteral("LASER")));
    QTRY_COMPARE(server.captured(QStringLiteral("LASER")), golden(QStringLiteral("kg_summary_mini.bin")));
    QVERIFY(server.jobs(QStringLiteral("MINI")).isEmpty());
}

void PassBookTest::printPassBookButton()
{
    harness::Sandbox sandbox;
    fillSession(sandbox);
    harness::PrintServer server;
    addQueues(server);
    services::appState().printerMode = QStringLiteral("Mini");
    daybook::EntryScreen screen;
    // The screen is loaded before its date and session fields are set.
    screen.load();
    screen.findChild<QDateEdit *>(QStringLiteral("dtpReceiptDate"))->setDate(kDate);
    screen.findChild<QComboBox *>(QStringLiteral("cmbSession"))->setEditText(QStringLiteral("AM"));
    // Clicking the button with object name Command6 must print the same bytes that printPassBook
    // gives in Mini mode for AM on kDate.
    auto *button = screen.findChild<QPushButton *>(QStringLiteral("Command6"));
    QVERIFY(button->isEnabled());
    button->click();
    QVERIFY(server.waitUntilPrinted(QStringLiteral("MINI")));
    QTRY_COMPARE(server.captured(QStringLiteral("MINI")), golden(QStringLiteral("pass_book_mini.bin")));
    QVERIFY(sandbox.messages.isEmpty());
}

QTEST_MAIN(PassBookTest)
#include "tst_pass_book.moc"
