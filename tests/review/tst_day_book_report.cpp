// The day book report RPT_DAY_BOOK_NEW of one session: the wide report in producer and
// entry order, viewed and printed, line for line against golden files; the mini day
// book for the slip printer; and the screen's buttons with the printer "MINI".

#include "review/day_book_report.h"
#include "review/day_book_report_screen.h"
#include "review/register_review.h"
#include "print_server.h"
#include "sandbox.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/report_file.h"
#include "services/schema.h"
#include "society.h"
#include "ui/screen_registry.h"

#include <QDateEdit>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using review::DayBookForm;
using review::DayBookMilk;
using store::ReceiptOrder;

// Checks the day book report against golden files, and the screen's buttons against the report
// file and a test print server. Each test starts from a fresh sandbox whose main database init
// seeds with the receipts below, so tests share no state. The report functions read that database
// directly, and the screen tests compare what the buttons produce with those functions' own lines.
// Golden comparisons go through golden(), which can rewrite the files instead of reading them.
// Screen tests open RPT_DAY_BOOK_NEW through the registry, press buttons by object name, and read
// back the list, the report file and the sandbox's recorded messages.
const QDate kDay(2026, 12, 12);
// init gives every receipt this entry time; the sandbox clock is set later on the same day, at
// 9:00.
const QDateTime kMorning(kDay, QTime(6, 5, 0));

// clang-format off
const harness::Receipt kDeliveries[] = {
    // The morning: buffalo entered out of producer order, cow after it, one cow deleted.
    {.date = kDay, .session = "AM", .producer = 15, .milkType = "B", .ltrs = 3, .fat = 6.8, .lr = 29, .snf = 9.2, .rate = 50, .amount = 150,
     .receiptType = "EKO", .kgs = 3.09, .kgFat = 0.21, .kgSnf = 0.284, .weighingLtrs = 3.05},
    {.date = kDay, .session = "AM", .producer = 12, .milkType = "B", .ltrs = 5.5, .fat = 7.2, .lr = 28, .snf = 9.1, .rate = 52.5, .amount = 288.75,
     .kgs = 5.654, .kgFat = 0.407, .kgSnf = 0.5145, .weighingLtrs = 5.5},
    {.date = kDay, .session = "AM", .producer = 20, .milkType = "C", .ltrs = 6, .fat = 4.5, .lr = 31, .snf = 8.6, .rate = 38, .amount = 228,
     .kgs = 6.186, .kgFat = 0.2784, .kgSnf = 0.532},
    {.date = kDay, .session = "AM", .producer = 12, .milkType = "B", .ltrs = 2.25, .fat = 7, .lr = 27, .snf = 9, .rate = 51, .amount = 114.75,
     .kgs = 2.311, .kgFat = 0.1618, .kgSnf = 0.208},
    {.date = kDay, .session = "AM", .producer = 15, .milkType = "C", .ltrs = 4, .fat = 4.1, .lr = 30, .snf = 8.5, .rate = 36.25, .amount = 145,
     .kgs = 4.12, .kgFat = 0.1689, .kgSnf = 0.3502},
    {.date = kDay, .session = "AM", .producer = 9, .milkType = "C", .ltrs = 1, .fat = 4.5, .lr = 31, .snf = 8.6, .rate = 38, .amount = 38,
     .recordStatus = "Deleted", .deletedDate = "2026-12-12", .deletedTime = "1899-12-30 06:05:00", .kgs = 1.03, .kgFat = 0.05, .kgSnf = 0.09},
    // The evening: buffalo with its kilograms, then cow from earlier statements, which
    // carry no quality and no kilograms.
    {.date = kDay, .session = "PM", .producer = 12, .milkType = "B", .ltrs = 9, .fat = 7, .lr = 28, .snf = 9, .rate = 50, .amount = 450,
     .kgs = 9.25, .kgFat = 0.6475, .kgSnf = 0.8325},
    {.date = kDay, .session = "PM", .producer = 40, .milkType = "C", .ltrs = 10, .fat = 0, .lr = 0, .snf = 0, .rate = 30, .amount = 300,
     .receiptType = "STMENTRY"},
    {.date = kDay, .session = "PM", .producer = 41, .milkType = "C", .ltrs = 4.5, .fat = 0, .lr = 0, .snf = 0, .rate = 30, .amount = 135,
     .receiptType = "STMENTRY"},
    // The next morning: cow milk alone.
    {.date = kDay.addDays(1), .session = "AM", .producer = 30, .milkType = "C", .ltrs = 2, .fat = 4, .lr = 30, .snf = 8.4, .rate = 35, .amount = 70,
     .kgs = 2.06, .kgFat = 0.0824, .kgSnf = 0.173},
};
// clang-format on

QString goldenPath(const QString &name)
{
    // If QUELM_TEST_DIR is unset, the path becomes /golden/ followed by the name.
    return qEnvironmentVariable("QUELM_TEST_DIR") + QStringLiteral("/golden/") + name;
}

// The lines against the golden file; with QUELM_WRITE_GOLDEN set the file is written
// instead, for a reader to check by eye.
QStringList golden(const QString &name, const QStringList &lines)
{
    QFile file(goldenPath(name));
    // In write mode the lines themselves are returned as the expected value, so the comparison
    // passes by construction and only the written file is left to check.
    if (qEnvironmentVariableIsSet("QUELM_WRITE_GOLDEN")) {
        if (file.open(QIODevice::WriteOnly))
            file.write(lines.join(u'\n').toUtf8() + '\n');
        return lines;
    }
    // A missing or unreadable file gives one marker line, so QCOMPARE fails with a message that
    // names the file.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing golden file %1>").arg(name)};
    // chopped(1) removes the final newline written above; without it, split would add an empty
    // last line and every comparison would be off by one line.
    return QString::fromUtf8(file.readAll()).chopped(1).split(u'\n');
}

// Bundles date, session and milk into the request the report functions take; the date defaults to
// the seeded day.
review::DayBookRequest request(const QString &session, DayBookMilk milk, const QDate &date = kDay)
{
    return {date, session, milk};
}

} // namespace

// Qt runs the private slots in declaration order, with init and cleanup around each, so every test
// sees the seeded day in a new sandbox.
class DayBookReportTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void reportLines_data();
    void reportLines();
    void statementEntryCowBlockAveragesZero();
    void miniLines_data();
    void miniLines();
    void viewListsTheReportAndEmptiesTheFile();
    void printWritesTheReportFile();
    void laterFromDateIsRefused();
    void printMiniReachesMini_data();
    void printMiniReachesMini();

private:
    // The main database of the current sandbox, usable only between init and cleanup.
    QSqlDatabase db() const { return services::mainDb(); }
    review::DayBookReportScreen *openScreen();
    // Owns the test environment; cleanup resets it so nothing carries over between tests.
    std::unique_ptr<harness::Sandbox> sandbox_;
};

void DayBookReportTest::init()
{
    // Registers the review screens so ui::showScreen can build RPT_DAY_BOOK_NEW by name.
    review::registerReviewScreens();
    sandbox_ = std::make_unique<harness::Sandbox>();
    sandbox_->openDatabases();
    sandbox_->setClock(QDateTime(kDay, QTime(9, 0)));
    // Group 1 runs before group 2 on the fresh database, and both run before any receipt is
    // written.
    services::schema::startupGroup1(db());
    services::schema::startupGroup2(db());
    harness::society({.name = "KRISHNA MPCS", .registrationNo = "123/AP"});
    // r is a copy, so the constant array stays untouched while each receipt gets the name P plus
    // its number (producer 15 becomes P15) and the common entry time.
    for (harness::Receipt r : kDeliveries) {
        r.producerName = QStringLiteral("P%1").arg(r.producer);
        r.entered = kMorning;
        harness::receipt(r);
    }
}

void DayBookReportTest::cleanup()
{
    sandbox_.reset();
}

void DayBookReportTest::reportLines_data()
{
    // milk, order and form travel as ints and are cast back to their enums in reportLines.
    QTest::addColumn<QString>("session");
    QTest::addColumn<int>("milk");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("file");
    const int both = int(DayBookMilk::BuffaloAndCow);
    const int producer = int(ReceiptOrder::Producer), entry = int(ReceiptOrder::Entry);
    const int view = int(DayBookForm::View), print = int(DayBookForm::Print);
    QTest::newRow("both milks, producer order, list")
        << "AM" << both << producer << view << "day_book_producer_view.txt";
    QTest::newRow("both milks, entry order, list") << "AM" << both << entry << view << "day_book_entry_view.txt";
    QTest::newRow("both milks, producer order, print")
        << "AM" << both << producer << print << "day_book_producer_print.txt";
    QTest::newRow("both milks, entry order, print") << "AM" << both << entry << print << "day_book_entry_print.txt";
    QTest::newRow("buffalo alone") << "AM" << int(DayBookMilk::Buffalo) << producer << view << "day_book_buffalo.txt";
    QTest::newRow("cow alone, numbered from 1, no grand total")
        << "AM" << int(DayBookMilk::Cow) << entry << view << "day_book_cow.txt";
    QTest::newRow("no receipts: the heading alone and the signature")
        << "PM" << int(DayBookMilk::Buffalo) << entry << print << "day_book_none_print.txt";
}

void DayBookReportTest::reportLines()
{
    QFETCH(QString, session);
    QFETCH(int, milk);
    QFETCH(int, order);
    QFETCH(int, form);
    QFETCH(QString, file);
    // Only the row whose file name contains none moves to the next day, whose single receipt is an
    // AM cow one, so PM buffalo yields no rows at all.
    const QDate date = file.contains(u"none") ? kDay.addDays(1) : kDay;
    const QStringList lines = review::dayBookReportLines(db(), request(session, DayBookMilk(milk), date),
                                                         ReceiptOrder(order), DayBookForm(form));
    // golden() returns these same lines when rewriting, and otherwise the stored file's lines.
    QCOMPARE(lines, golden(file, lines));
}

void DayBookReportTest::statementEntryCowBlockAveragesZero()
{
    // The buffalo block before it has FAT 7.0 and SNF 9.00; the cow receipts from
    // earlier statements have no kilograms, so their averages are 0, not the buffalo's.
    const QStringList lines = review::dayBookReportLines(db(), request("PM", DayBookMilk::BuffaloAndCow),
                                                         ReceiptOrder::Producer, DayBookForm::View);
    // Only the block totals and the grand total are kept, so this check does not rest on any
    // golden file.
    QStringList totals;
    for (const QString &line : lines)
        if (line.startsWith(u"Total :") || line.startsWith(u"Grand Total :"))
            totals << line;
    // Buffalo: one PM receipt of 9 litres for 450.00 at rate 50. Cow: 10 + 4.5 = 14.5 litres and
    // 300 + 135 = 435.00, both at rate 30, with FAT, LR and SNF shown as 0. The grand total adds 9
    // + 14.5 = 23.5 litres and 450 + 435 = 885.00.
    QCOMPARE(totals,
             (QStringList{"Total :\t\t9.0\t28\t7.0\t9.00\t50.00\t450.00",
                          "Total :\t\t14.5\t0\t0.0\t0.00\t30.00\t435.00", "Grand Total :\t23.5\t\t\t\t\t885.00"}));
    // Producer 40 is numbered 2, after the single buffalo row, so in this form the numbering runs
    // on from the buffalo block into the cow block.
    QVERIFY(lines.contains("2\t40\t10.0\t0\t0.0\t0.00\t30.00\t300.00\tSTMENTRY\t0.0"));
}

void DayBookReportTest::miniLines_data()
{
    QTest::addColumn<int>("milk");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("file");
    const int view = int(DayBookForm::View), print = int(DayBookForm::Print);
    // miniLines uses only the AM session, which holds both milk types.
    QTest::newRow("buffalo with rates, list") << int(DayBookMilk::Buffalo) << view << "mini_buffalo_view.txt";
    QTest::newRow("buffalo with rates, print") << int(DayBookMilk::Buffalo) << print << "mini_buffalo_print.txt";
    QTest::newRow("cow, list") << int(DayBookMilk::Cow) << view << "mini_cow_view.txt";
    QTest::newRow("both milks, list") << int(DayBookMilk::BuffaloAndCow) << view << "mini_both_view.txt";
    QTest::newRow("both milks, print") << int(DayBookMilk::BuffaloAndCow) << print << "mini_both_print.txt";
}

void DayBookReportTest::miniLines()
{
    QFETCH(int, milk);
    QFETCH(int, form);
    QFETCH(QString, file);
    // The mini day book takes no order argument, only the request and the form.
    const QStringList lines = review::miniDayBookLines(db(), request("AM", DayBookMilk(milk)), DayBookForm(form));
    QCOMPARE(lines, golden(file, lines));
}

review::DayBookReportScreen *DayBookReportTest::openScreen()
{
    // qobject_cast gives null when the registry returns nothing or another type; every caller
    // checks the result with QVERIFY.
    auto *screen = qobject_cast<review::DayBookReportScreen *>(ui::showScreen(QStringLiteral("RPT_DAY_BOOK_NEW")));
    if (screen)
        screen->findChild<QDateEdit *>("dtpFromDate")->setDate(kDay);
    return screen;
}

void DayBookReportTest::viewListsTheReportAndEmptiesTheFile()
{
    auto *screen = openScreen();
    QVERIFY(screen);
    // The report file is given earlier content, so the check below shows that viewing empties it.
    harness::writeFile(services::reportFilePath(), "an earlier report\r\n");
    // Command2 is pressed with the screen's starting choices. The result must match the golden
    // file for AM, both milks, entry order, view form, so those are the choices the screen opens
    // with.
    screen->findChild<QPushButton *>("Command2")->click();
    auto *list = screen->findChild<QListWidget *>("List1");
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    QCOMPARE(shown, golden("day_book_entry_view.txt", shown));
    QCOMPARE(services::readReportBytes(), QByteArray());
    QVERIFY(sandbox_->messages.isEmpty());
    delete screen;
}

void DayBookReportTest::printWritesTheReportFile()
{
    auto *screen = openScreen();
    QVERIFY(screen);
    // The outside script's mode: the file stays for a reader.
    services::appState().printerMode = QStringLiteral("Normal");
    // Only the session changes; the expected lines below are PM, both milks, producer order, print
    // form.
    screen->findChild<QRadioButton *>("optPM")->setChecked(true);
    screen->findChild<QPushButton *>("Command1")->click();
    const QStringList expected = review::dayBookReportLines(db(), request("PM", DayBookMilk::BuffaloAndCow),
                                                            ReceiptOrder::Producer, DayBookForm::Print);
    // The file holds the print lines joined by CRLF and ended with one CRLF, as Latin-1 bytes.
    QCOMPARE(services::readReportBytes(), expected.join("\r\n").toLatin1() + "\r\n");
    delete screen;
}

void DayBookReportTest::laterFromDateIsRefused()
{
    auto *screen = openScreen();
    QVERIFY(screen);
    auto *list = screen->findChild<QListWidget *>("List1");
    // An item added beforehand shows that a refused range clears the list.
    list->addItem("shown before");
    // A To date one day before From makes the range invalid.
    screen->findChild<QDateEdit *>("dtpToDate")->setDate(kDay.addDays(-1));
    screen->findChild<QPushButton *>("Command8")->click();
    QCOMPARE(sandbox_->messageTexts(), QStringList{"Invalid From Or To Dates"});
    QCOMPARE(list->count(), 0);
    delete screen;
}

void DayBookReportTest::printMiniReachesMini_data()
{
    QTest::addColumn<bool>("miniExists");
    QTest::newRow("to the printer MINI") << true;
    QTest::newRow("no printer MINI") << false;
}

void DayBookReportTest::printMiniReachesMini()
{
    QFETCH(bool, miniExists);
    harness::PrintServer server;
    QVERIFY2(server.isReady(), qPrintable(server.errorText()));
    // LASER is added with true as its second argument and must receive no job by the end.
    QVERIFY(server.addRawQueue(QStringLiteral("LASER"), true));
    if (miniExists)
        QVERIFY(server.addRawQueue(QStringLiteral("MINI")));
    auto *screen = openScreen();
    QVERIFY(screen);
    // Mini mode, in which Command9 is expected to send the mini day book to the queue MINI.
    services::appState().printerMode = QStringLiteral("Mini");
    screen->findChild<QPushButton *>("Command9")->click();
    const QStringList lines =
        review::miniDayBookLines(db(), request("AM", DayBookMilk::BuffaloAndCow), DayBookForm::Print);
    // Expected bytes: the mini print lines for AM, both milks, joined by CRLF and ended with one
    // CRLF.
    const QByteArray file = lines.join("\r\n").toLatin1() + "\r\n";
    // The report text file keeps the mini day book either way.
    QCOMPARE(services::readReportBytes(), file);
    if (miniExists) {
        QVERIFY(sandbox_->messages.isEmpty());
        QVERIFY(server.waitUntilPrinted(QStringLiteral("MINI")));
        // The job on MINI is the report file followed by three more CRLFs; QTRY_COMPARE retries
        // until the capture is complete.
        QTRY_COMPARE(server.captured(QStringLiteral("MINI")), file + QByteArray("\r\n").repeated(3));
    } else {
        // Without MINI, only this message is raised, and the report file above is still written.
        QCOMPARE(sandbox_->messageTexts(), QStringList{"No Default Printer Is Available."});
    }
    // In both rows nothing reaches LASER, so the job never goes to another queue.
    QVERIFY(server.jobs(QStringLiteral("LASER")).isEmpty());
    delete screen;
}

QTEST_MAIN(DayBookReportTest)
#include "tst_day_book_report.moc"
