// The instant day book: the report's lines for the kinds of session, and the screen
// RPT_DAY_BOOK_INSTANT opened by "View Report" of the manual entry screen, viewed and
// printed in producer and in entry order.

#include "daybook/entry_screen.h"
#include "review/instant_day_book.h"
#include "review/register_review.h"
#include "store/receipts.h"
#include "ui/screen_registry.h"
#include "print_server.h"
#include "sandbox.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/report_file.h"
#include "services/schema.h"
#include "services/sql.h"
#include "society.h"
#include "ui/report_output.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Pictures of the screens for a reader, written only when QUELM_SCREENSHOTS names a folder.
void screenshot(QWidget *screen, const char *name)
{
    // An unset and an empty variable both give an empty string here, so no picture is saved either
    // way and the test steps run unchanged.
    const QString folder = qEnvironmentVariable("QUELM_SCREENSHOTS");
    if (!folder.isEmpty())
        screen->grab().save(folder + u'/' + QLatin1String(name) + QStringLiteral(".png"));
}

// Every fixture receipt is stamped with this instant and the sandbox clock is set to it, so the
// entry screens open on kDay's morning, the session handed over in the tests below.
const QDateTime kMorning(QDate(2026, 12, 12), QTime(6, 5, 0));
const QDate kDay(2026, 12, 12);
// Two days before kDay, holding one morning and one evening receipt, used for the report lines of
// single-kind sessions.
const QDate kEarlier(2026, 12, 10);

// clang-format off
const harness::Receipt kDeliveries[] = {
    // The morning of kDay: three buffalo (producer 12 twice), two cow, one cow deleted.
    {.date = kDay, .session = "AM", .producer = 12, .milkType = "B", .ltrs = 5.5, .fat = 7.2, .lr = 28, .snf = 9.1, .rate = 52.5, .amount = 288.75, .weighingLtrs = 5.5},
    {.date = kDay, .session = "AM", .producer = 15, .milkType = "B", .ltrs = 3, .fat = 6.8, .lr = 29, .snf = 9.2, .rate = 50, .amount = 150},
    {.date = kDay, .session = "AM", .producer = 12, .milkType = "B", .ltrs = 2.25, .fat = 7, .lr = 27, .snf = 9, .rate = 51, .amount = 114.75},
    {.date = kDay, .session = "AM", .producer = 15, .milkType = "C", .ltrs = 4, .fat = 4.1, .lr = 30, .snf = 8.5, .rate = 36.25, .amount = 145},
    {.date = kDay, .session = "AM", .producer = 20, .milkType = "C", .ltrs = 6, .fat = 4.5, .lr = 31, .snf = 8.6, .rate = 38, .amount = 228},
    {.date = kDay, .session = "AM", .producer = 20, .milkType = "C", .ltrs = 1, .fat = 4.5, .lr = 31, .snf = 8.6, .rate = 38, .amount = 38,
     .recordStatus = "Deleted", .deletedDate = "2026-12-12", .deletedTime = "1899-12-30 06:05:00"},
    {.date = kDay, .session = "PM", .producer = 12, .milkType = "B", .ltrs = 9, .fat = 7, .lr = 28, .snf = 9, .rate = 50, .amount = 450},
    // kEarlier: a morning of cow milk alone, an evening of buffalo milk at no price.
    {.date = kEarlier, .session = "AM", .producer = 30, .milkType = "C", .ltrs = 2, .fat = 4, .lr = 30, .snf = 8.4, .rate = 35, .amount = 70},
    {.date = kEarlier, .session = "PM", .producer = 31, .milkType = "B", .ltrs = 4, .fat = 6, .lr = 28, .snf = 9, .rate = 0, .amount = 0},
};
// clang-format on

void fillFixture()
{
    // Both startup groups run on the main database before the society and any receipt are written
    // into it.
    services::schema::startupGroup1(services::mainDb());
    services::schema::startupGroup2(services::mainDb());
    // The society's name and registration number become the first heading line, "DAYREPORT OF
    // KRISHNA MPCS -- Regd No :123/AP ".
    harness::society({.name = "KRISHNA MPCS", .registrationNo = "123/AP"});
    // Each saved at kMorning, the deleted one deleted then.
    for (harness::Receipt r : kDeliveries) {
        // Each element is copied out of the const array. The deleted cow receipt is written with
        // its deleted status, so the tests can check that the report leaves it out.
        r.producerName = QStringLiteral("P%1").arg(r.producer);
        r.entered = kMorning;
        harness::receipt(r);
    }
}

QString rule(int n)
{
    // A rule of n dashes. List and print lines use the widths kListRule and kPrintRule, both taken
    // from the report code.
    return QString(n, QLatin1Char('-'));
}

QStringList heading(const QDate &date, const QString &session, int ruleLength)
{
    // The three heading lines: the society, then the date as dd/MM/yyyy with the session, then a
    // rule of the given width. A session without receipts prints these alone.
    return {"\t  DAYREPORT OF KRISHNA MPCS -- Regd No :123/AP ",
            "\t    Date : " + date.toString("dd/MM/yyyy") + "\tSession: " + session, rule(ruleLength)};
}

// The ten column names, repeated above each milk type's section; the older entry screen's report
// drops EType and WLtrs.
const QString kColumns = "S No\tP No\tLiters \tLR\tFAT\tSNF\tRate\tAmount\tEType\tWLtrs";

// The morning of kDay, rows in the order asked.
QStringList morning(int ruleLength, bool producerOrder)
{
    // In producer order, producer 12's two receipts come first, record 1 before record 3; in entry
    // order the rows follow record order, giving producers 12, 15, 12. Liters and FAT show one
    // decimal, so 2.25 prints as 2.3, while SNF and rate show two.
    const QStringList buffalo = producerOrder ? QStringList{"1\t12\t5.5\t28\t7.2\t9.10\t52.50\t288.75\tMNL\t5.5",
                                                            "2\t12\t2.3\t27\t7.0\t9.00\t51.00\t114.75\tMNL\t0.0",
                                                            "3\t15\t3.0\t29\t6.8\t9.20\t50.00\t150.00\tMNL\t0.0"}
                                              : QStringList{"1\t12\t5.5\t28\t7.2\t9.10\t52.50\t288.75\tMNL\t5.5",
                                                            "2\t15\t3.0\t29\t6.8\t9.20\t50.00\t150.00\tMNL\t0.0",
                                                            "3\t12\t2.3\t27\t7.0\t9.00\t51.00\t114.75\tMNL\t0.0"};
    // Buffalo liters 5.5 + 3 + 2.25 = 10.75 show as 10.8, and the amount is 288.75 + 150 + 114.75
    // = 553.50. The rate is amount over liters: 553.50 / 10.75 = 51.488, shown as 51.49. Serial
    // numbers run on into the cow section as 4 and 5. The cow total of 10 liters for 373.00 gives
    // 37.30, with the deleted 1 liter at 38.00 left out. The grand total of 20.75 liters shows as
    // 20.8 with 926.50, and the weighed liters, 5.5, come from record 1 alone.
    return heading(kDay, "AM", ruleLength) + QStringList{kColumns, "\t\tB", rule(ruleLength)} + buffalo +
           QStringList{rule(ruleLength),
                       "Total :\t\t10.8\t\t\t\t51.49\t553.50\t\t5.5",
                       rule(ruleLength),
                       kColumns,
                       "\t\tC",
                       rule(ruleLength),
                       "4\t15\t4.0\t30\t4.1\t8.50\t36.25\t145.00\tMNL\t0.0",
                       "5\t20\t6.0\t31\t4.5\t8.60\t38.00\t228.00\tMNL\t0.0",
                       rule(ruleLength),
                       "Total :\t\t10.0\t\t\t\t37.30\t373.00\t\t0.0",
                       rule(ruleLength),
                       "Grand Total :\t20.8\t\t\t\t\t926.50\t\t5.5"};
}

QStringList listLines(QListWidget *list)
{
    QStringList lines;
    // The list's item texts in display order, compared against whole expected line lists.
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

} // namespace

class InstantDayBookTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void lines_data();
    void lines();
    void viewReportShowsTheSessionInBothOrders();
    void printButtonsPrintTheSessionInBothOrders_data();
    void printButtonsPrintTheSessionInBothOrders();
    void printToTheDefaultPrinterRaw();
    void viewReportWithoutSessionIsRefused();
    void anUnreadableDayBookIsReportedAndNothingPrinted();
    void anOpenReportFollowsTheNextHandOver();
    void olderScreenWritesItsDayReportIntoTheList();

private:
    QWidget *openEntry(bool older = false);
    std::unique_ptr<harness::Sandbox> sandbox_;
    std::unique_ptr<QWidget> entry_;
};

void InstantDayBookTest::initTestCase()
{
    // Runs once before all tests, so the review screens are registered before any entry screen
    // button tries to open one.
    review::registerReviewScreens();
}

void InstantDayBookTest::init()
{
    sandbox_ = std::make_unique<harness::Sandbox>();
    sandbox_->openDatabases();
    sandbox_->setClock(kMorning);
    fillFixture();
}

void InstantDayBookTest::cleanup()
{
    // Nothing in the test owns the report screen, so it is found by name and deleted before the
    // entry screen and the sandbox it reads from.
    if (QWidget *w = ui::openScreen(QStringLiteral("RPT_DAY_BOOK_INSTANT")))
        delete w;
    entry_.reset();
    sandbox_.reset();
}

QWidget *InstantDayBookTest::openEntry(bool older)
{
    // When older is set, the older entry setup is used, whose Command2 reads "View Day Book".
    // entry_ holds either screen as a QWidget, so cleanup deletes both the same way.
    daybook::EntryScreen *screen = new daybook::EntryScreen(older ? daybook::olderEntry() : daybook::manualEntry());
    entry_.reset(screen);
    screen->load();
    screen->show();
    return screen;
}

void InstantDayBookTest::lines_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("session");
    QTest::addColumn<QStringList>("expected");
    // The list-width rule that appears in every expected line list here.
    const QString r = rule(review::kListRule);
    // A session without receipts gives the three heading lines and no column or total lines.
    QTest::newRow("a session without receipts: the heading alone")
        << kDay.addDays(1) << "AM" << heading(kDay.addDays(1), "AM", review::kListRule);
    // With no buffalo receipts, the buffalo section is missing entirely, the cow rows are numbered
    // from 1, and the total rate is 70.00 / 2.0 = 35.00.
    QTest::newRow("cow milk alone: numbered from 1, then the grand total")
        << kEarlier << "AM"
        << heading(kEarlier, "AM", review::kListRule) +
               QStringList{kColumns, "\t\tC",
                           r,        "1\t30\t2.0\t30\t4.0\t8.40\t35.00\t70.00\tMNL\t0.0",
                           r,        "Total :\t\t2.0\t\t\t\t35.00\t70.00\t\t0.0",
                           r,        "Grand Total :\t2.0\t\t\t\t\t70.00\t\t0.0"};
    // At zero amount the rate column reads 0.00 and the lines end with the rule after the total;
    // unlike the cow-only morning, no grand total line follows.
    QTest::newRow("buffalo milk alone at no amount: rate 0.00, no grand total")
        << kEarlier << "PM"
        << heading(kEarlier, "PM", review::kListRule) +
               QStringList{kColumns, "\t\tB",
                           r,        "1\t31\t4.0\t28\t6.0\t9.00\t0.00\t0.00\tMNL\t0.0",
                           r,        "Total :\t\t4.0\t\t\t\t0.00\t0.00\t\t0.0",
                           r};
    // The kDay morning, with the deleted cow receipt left out of both the rows and the totals.
    QTest::newRow("deleted receipts neither listed nor counted") << kDay << "AM" << morning(review::kListRule, true);
}

void InstantDayBookTest::lines()
{
    QFETCH(QDate, date);
    QFETCH(QString, session);
    QFETCH(QStringList, expected);
    // Lines are built straight from the database in producer order, without opening any screen.
    QCOMPARE(review::instantDayBookLines(services::mainDb(), date, session, review::ReceiptOrder::Producer,
                                         review::kListRule),
             expected);
}

void InstantDayBookTest::viewReportShowsTheSessionInBothOrders()
{
    QWidget *entry = openEntry();
    // Command2 ("View Report") opens RPT_DAY_BOOK_INSTANT on the entry screen's session, and its
    // list starts in producer order.
    QTest::mouseClick(entry->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    QWidget *report = ui::openScreen(QStringLiteral("RPT_DAY_BOOK_INSTANT"));
    QVERIFY(report);
    auto *list = report->findChild<QListWidget *>(QStringLiteral("List1"));
    QCOMPARE(listLines(list), morning(review::kListRule, true));
    // Command3 reorders the same lines by entry and Command4 back by producer. Only rows within a
    // section change place; the headings and totals stay the same.
    QTest::mouseClick(report->findChild<QPushButton *>(QStringLiteral("Command3")), Qt::LeftButton);
    QCOMPARE(listLines(list), morning(review::kListRule, false));
    QTest::mouseClick(report->findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
    QCOMPARE(listLines(list), morning(review::kListRule, true));
    report->resize(1100, 600);
    screenshot(report, "rpt_day_book_instant");
    QCOMPARE(sandbox_->messageTexts(), QStringList{});
}

void InstantDayBookTest::printButtonsPrintTheSessionInBothOrders_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("producerOrder");
    QTest::newRow("Print Producer Order") << "Command1" << true;
    QTest::newRow("Print By Entry Order") << "Command5" << false;
}

void InstantDayBookTest::printButtonsPrintTheSessionInBothOrders()
{
    QFETCH(QString, button);
    QFETCH(bool, producerOrder);
    // The mode "Normal" hands the file to the outside script, which keeps a copy of it.
    const QString copy = sandbox_->path(QStringLiteral("printed.txt"));
    // The script copies the printed file under a temporary name and then renames it, so the copy
    // appears only once it is complete and the polling below never reads a half-written file.
    harness::writeFile(services::reportScriptPath(),
                       QStringLiteral("#!/bin/sh\ncp \"$1\" '%1.tmp' && mv '%1.tmp' '%1'\n").arg(copy).toUtf8());
    // The owner read, write and execute bits let the report code run the script.
    QFile::setPermissions(services::reportScriptPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // "Normal" is the mode that hands the report file to this script.
    services::appState().printerMode = QStringLiteral("Normal");

    QWidget *entry = openEntry();
    QTest::mouseClick(entry->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    QWidget *report = ui::openScreen(QStringLiteral("RPT_DAY_BOOK_INSTANT"));
    auto *list = report->findChild<QListWidget *>(QStringLiteral("List1"));
    QTest::mouseClick(report->findChild<QPushButton *>(button), Qt::LeftButton);
    // Polls until the copy exists, since the script may finish after the click returns.
    QTRY_VERIFY(QFile::exists(copy));
    QFile f(copy);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file is read as Latin-1 and holds the lines at kPrintRule width, each ending in CR LF,
    // in the order of the button pressed.
    QCOMPARE(QString::fromLatin1(f.readAll()), morning(review::kPrintRule, producerOrder).join("\r\n") + "\r\n");
    // The print leaves the list as it was.
    QCOMPARE(listLines(list), morning(review::kListRule, true));
    QCOMPARE(sandbox_->messageTexts(), QStringList{});
}

void InstantDayBookTest::printToTheDefaultPrinterRaw()
{
    // A print server run for this test alone; its error text explains a failed start.
    harness::PrintServer server;
    QVERIFY2(server.isReady(), qPrintable(server.errorText()));
    // LASER is the raw queue that the POS-mode print below must reach.
    QVERIFY(server.addRawQueue(QStringLiteral("LASER"), true));
    services::appState().printerMode = QStringLiteral("POS");
    QWidget *entry = openEntry();
    QTest::mouseClick(entry->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    QWidget *report = ui::openScreen(QStringLiteral("RPT_DAY_BOOK_INSTANT"));
    QTest::mouseClick(report->findChild<QPushButton *>(QStringLiteral("Command5")), Qt::LeftButton);
    QVERIFY(server.waitUntilPrinted(QStringLiteral("LASER")));
    // In POS mode the entry-order lines reach the queue unchanged, with CR LF endings and one
    // further line feed after the last line, which the "Normal" mode file does not have.
    QTRY_COMPARE(QString::fromLatin1(server.captured(QStringLiteral("LASER"))),
                 morning(review::kPrintRule, false).join("\r\n") + "\r\n\n");
    QCOMPARE(sandbox_->messageTexts(), QStringList{});
}

void InstantDayBookTest::anUnreadableDayBookIsReportedAndNothingPrinted()
{
    QWidget *entry = openEntry();
    QTest::mouseClick(entry->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    QWidget *report = ui::openScreen(QStringLiteral("RPT_DAY_BOOK_INSTANT"));
    {
        // A one-line report file is written first, so the final check can show that neither
        // failing button replaced it.
        services::ReportTextFile file;
        file.writeLine(QStringLiteral("an earlier report"));
        QVERIFY(!file.close());
    }
    // Renaming the receipts table makes every read of the day book fail while the open report
    // screen stays up.
    services::runSql(services::mainDb(), QStringLiteral("ALTER TABLE MILK_RECEIPTS RENAME TO MILK_RECEIPTS_AWAY"));
    services::appState().printerMode = QStringLiteral("Normal");
    // Command1 tries a producer-order print and Command3 an entry-order view; each must give one
    // critical message naming MILK_RECEIPTS.
    QTest::mouseClick(report->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    QTest::mouseClick(report->findChild<QPushButton *>(QStringLiteral("Command3")), Qt::LeftButton);
    QCOMPARE(sandbox_->messages.size(), 2);
    for (const auto &m : sandbox_->messages) {
        QCOMPARE(m.icon, services::MessageIcon::Critical);
        QVERIFY2(m.text.contains(QStringLiteral("MILK_RECEIPTS")), qPrintable(m.text));
    }
    // The earlier file is byte for byte as written, CR LF included, so the failed print wrote
    // nothing; the report screen also stays open.
    QCOMPARE(services::readReportBytes(), QByteArray("an earlier report\r\n"));
    QVERIFY(report->isVisible());
}

void InstantDayBookTest::viewReportWithoutSessionIsRefused()
{
    QWidget *entry = openEntry();
    // With the session emptied, "View Report" must give only "Select Session" and open no report
    // screen.
    entry->findChild<QComboBox *>(QStringLiteral("cmbSession"))->setEditText(QString());
    QTest::mouseClick(entry->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    QCOMPARE(sandbox_->messageTexts(), QStringList{"Select Session"});
    QVERIFY(!ui::openScreen(QStringLiteral("RPT_DAY_BOOK_INSTANT")));
}

void InstantDayBookTest::anOpenReportFollowsTheNextHandOver()
{
    QWidget *entry = openEntry();
    QTest::mouseClick(entry->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    // Changing the session and clicking Command2 again must refill the report that is already open
    // rather than leave its morning lines.
    entry->findChild<QComboBox *>(QStringLiteral("cmbSession"))->setEditText(QStringLiteral("PM"));
    QTest::mouseClick(entry->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    auto *list =
        ui::openScreen(QStringLiteral("RPT_DAY_BOOK_INSTANT"))->findChild<QListWidget *>(QStringLiteral("List1"));
    QCOMPARE(listLines(list).at(1), "\t    Date : 12/12/2026\tSession: PM");
    QCOMPARE(listLines(list).at(6), "1\t12\t9.0\t28\t7.0\t9.00\t50.00\t450.00\tMNL\t0.0");
}

void InstantDayBookTest::olderScreenWritesItsDayReportIntoTheList()
{
    QWidget *entry = openEntry(true);
    auto *command2 = entry->findChild<QPushButton *>(QStringLiteral("Command2"));
    // The older screen labels Command2 "View Day Book".
    QCOMPARE(command2->text(), QStringLiteral("View Day Book"));
    QTest::mouseClick(command2, Qt::LeftButton);
    auto *list =
        ui::openScreen(QStringLiteral("RPT_DAY_BOOK_INSTANT"))->findChild<QListWidget *>(QStringLiteral("List1"));
    const QString r = rule(review::kListRule);
    const QString columns = "S No\tP No\tLiters \tLR\tFAT\tSNF\tRate\tAmount";
    // The same kDay morning in producer order, with the same numbers and totals, but in eight
    // columns: without EType and WLtrs, so the totals carry no weighed liters either.
    const QStringList expected =
        heading(kDay, "AM", review::kListRule) + QStringList{columns,
                                                             "\t\tB",
                                                             r,
                                                             "1\t12\t5.5\t28\t7.2\t9.10\t52.50\t288.75",
                                                             "2\t12\t2.3\t27\t7.0\t9.00\t51.00\t114.75",
                                                             "3\t15\t3.0\t29\t6.8\t9.20\t50.00\t150.00",
                                                             r,
                                                             "Total :\t\t10.8\t\t\t\t51.49\t553.50",
                                                             r,
                                                             columns,
                                                             "\t\tC",
                                                             r,
                                                             "4\t15\t4.0\t30\t4.1\t8.50\t36.25\t145.00",
                                                             "5\t20\t6.0\t31\t4.5\t8.60\t38.00\t228.00",
                                                             r,
                                                             "Total :\t\t10.0\t\t\t\t37.30\t373.00",
                                                             r,
                                                             "Grand Total :\t20.8\t\t\t\t\t926.50"};
    QCOMPARE(listLines(list), expected);
}

QTEST_MAIN(InstantDayBookTest)
#include "tst_instant_day_book.moc"
