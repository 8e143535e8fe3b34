// The day book's template screens: the day book of one session or both, the consolidated
// day book, the deleted receipts beside their producers' other receipts, and the milk
// centre's consolidation fed day by day, from RPT_DAY_BOOK and from the day book report.

#include "review/register_review.h"
#include "sandbox.h"
#include "services/database.h"
#include "services/schema.h"
#include "services/sql.h"
#include "society.h"
#include "store/template_feeds.h"
#include "template_reports.h"
#include "ui/report_template.h"
#include "ui/report_viewer.h"
#include "ui/screen_registry.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTest>

namespace {
using harness::child;
using harness::reportScreen;
using harness::rowsOf;

// Drives the day book's template screens through their buttons, then reads back the work tables
// MILK_RECEIPTS_REPORT and RECEIPTS_ENTRY_FO_DUMMY and the report screen's content. init seeds the
// same receipts on kDay and on the day after, so tests can show that a day or a range picks only
// its own dates. Screens are built by name through the registry and deleted in cleanup, and report
// content is read through reportScreen(). The store helpers addMilkCentreDay and
// copyDeletedReceipts fill work tables directly, either to leave data from before a button press
// or to give the templates rows to show.
const QDate kDay(2026, 12, 1);

// A day of receipts: both sessions, both milk types, a receipt entered twice with one
// copy deleted, a deleted cow receipt beside an active buffalo one, a receipt of 0 litres.
void deliveries(const QDate &day)
{
    // Producer 12's buffalo receipt is entered twice with the second copy deleted; only the first
    // counts in the day book, but both appear in the deleted statement.
    harness::receipt({.date = day, .session = "AM", .producer = 12, .milkType = "B", .ltrs = 4, .amount = 200});
    harness::receipt({.date = day,
                      .session = "AM",
                      .producer = 12,
                      .milkType = "B",
                      .ltrs = 4,
                      .amount = 200,
                      .recordStatus = "Deleted"});
    // A deleted cow receipt of producer 13 sits beside that producer's active buffalo receipt,
    // which the deleted statement must leave out.
    harness::receipt({.date = day,
                      .session = "AM",
                      .producer = 13,
                      .producerName = "SUMA",
                      .milkType = "C",
                      .ltrs = 3,
                      .amount = 105,
                      .recordStatus = "Deleted"});
    harness::receipt({.date = day,
                      .session = "AM",
                      .producer = 13,
                      .producerName = "SUMA",
                      .milkType = "B",
                      .ltrs = 2,
                      .amount = 100});
    // Producer 14's morning cow receipt of 0 litres, which no day book row shows.
    harness::receipt({.date = day,
                      .session = "AM",
                      .producer = 14,
                      .producerName = "LATHA",
                      .milkType = "C",
                      .ltrs = 0,
                      .amount = 0});
    // The two evening cow receipts carry fat and SNF with different litres, so the consolidation's
    // averages can be checked against the litres.
    harness::receipt({.date = day,
                      .session = "PM",
                      .producer = 14,
                      .producerName = "LATHA",
                      .milkType = "C",
                      .ltrs = 5,
                      .fat = 4,
                      .snf = 8.5,
                      .amount = 175});
    harness::receipt({.date = day,
                      .session = "PM",
                      .producer = 15,
                      .producerName = "RAMAN",
                      .milkType = "C",
                      .ltrs = 3,
                      .fat = 5,
                      .snf = 8.7,
                      .amount = 120});
}

} // namespace

// init rebuilds the sandbox for each test, while the screen and viewer registrations made once in
// initTestCase stay for all tests.
class DayBookTemplatesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<harness::Sandbox> sandbox_;

private slots:
    void initTestCase()
    {
        review::registerReviewScreens();
        // Registers the report viewer, so that reports open into a screen that reportScreen() can
        // read.
        ui::registerReportViewer();
        ui::setScreenArea(nullptr);
    }

    void init()
    {
        sandbox_ = std::make_unique<harness::Sandbox>();
        sandbox_->openDatabases();
        services::schema::startupGroup1(services::mainDb());
        services::schema::startupGroup2(services::mainDb());
        sandbox_->setClock(QDateTime(kDay, QTime(9, 0)));
        // Copies the shipped report templates into the sandbox; every test that opens a report
        // needs them.
        QVERIFY(harness::copyShippedTemplates(*sandbox_));
        harness::society({.name = "NORVALE MPCS", .registrationNo = "K-123"});
        // Two identical days, the first of them being the sandbox's current date.
        deliveries(kDay);
        deliveries(kDay.addDays(1));
    }

    void cleanup()
    {
        // Screens a test left open are deleted before the sandbox goes; for a screen that is not
        // open, the lookup gives null and the delete does nothing.
        for (const char *name : {"REPORT", "RPT_DAY_BOOK", "RPT_DELETED_LIST", "RPT_DAY_BOOK_NEW"})
            delete ui::openScreen(QLatin1String(name));
        sandbox_.reset();
    }

    void viewDayBook_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("rows");
        // Each row joins date, session, producer, milk type, litres, amount and status with a bar.
        QTest::newRow("AM") << "optAM"
                            << "DAY BOOK"
                            << QStringList{"2026-12-01|AM|12|B|4|200|Active", "2026-12-01|AM|13|B|2|100|Active"};
        QTest::newRow("PM") << "optPM"
                            << "DAY BOOK"
                            << QStringList{"2026-12-01|PM|14|C|5|175|Active", "2026-12-01|PM|15|C|3|120|Active"};
        // AM And PM lists the AM rows, then the PM rows, in the work table's rowid order.
        QTest::newRow("AM And PM") << "optAMPM"
                                   << "DAY BOOK AM AND PM"
                                   << QStringList{"2026-12-01|AM|12|B|4|200|Active", "2026-12-01|AM|13|B|2|100|Active",
                                                  "2026-12-01|PM|14|C|5|175|Active", "2026-12-01|PM|15|C|3|120|Active"};
    }
    // Deleted receipts and receipts of 0 litres are left out; only the day shown counts.
    void viewDayBook()
    {
        QFETCH(QString, option);
        QFETCH(QString, title);
        QFETCH(QStringList, rows);
        QWidget *screen = ui::showScreen(QStringLiteral("RPT_DAY_BOOK"));
        QVERIFY(screen);
        QCOMPARE(screen->windowTitle(), QStringLiteral("RPT_DAY_BOOK"));
        // AM is the option selected when the screen opens.
        QVERIFY(child<QRadioButton>(screen, "optAM")->isChecked());
        child<QRadioButton>(screen, qPrintable(option))->setChecked(true);
        child<QPushButton>(screen, "Command5")->click();
        // Any message text is printed in the failure output.
        QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'\n')));
        QCOMPARE(rowsOf(QStringLiteral("SELECT receipt_date, milk_session, producer_no, milk_type, ltrs, amount, "
                                       "record_status FROM MILK_RECEIPTS_REPORT ORDER BY rowid")),
                 rows);
        QCOMPARE(reportScreen()->content().title, title);
        // The report's record count equals the number of rows copied into the work table.
        QCOMPARE(reportScreen()->content().records, rows.size());
        // The progress bar is back at 0 once the work is done.
        QCOMPARE(child<QProgressBar>(screen, "ProgressBar1")->value(), 0);
    }

    // The picker's leaving sets the unseen To date, so the new day is the one reported.
    void aNewDateIsReportedAtOnce()
    {
        QWidget *screen = ui::showScreen(QStringLiteral("RPT_DAY_BOOK"));
        screen->show();
        QApplication::setActiveWindow(screen);
        auto *from = child<QDateEdit>(screen, "dtpFromDate");
        from->setFocus();
        // Only the From date is changed; the test never sets the To date.
        from->setDate(kDay.addDays(1));
        // Moving focus to the button makes the date edit lose focus, which is when the To date is
        // meant to follow it.
        child<QPushButton>(screen, "Command5")->setFocus();
        child<QPushButton>(screen, "Command5")->click();
        QCOMPARE(child<QDateEdit>(screen, "dtpToDate")->date(), kDay.addDays(1));
        // The work table holds the second day alone.
        QCOMPARE(rowsOf(QStringLiteral("SELECT DISTINCT receipt_date FROM MILK_RECEIPTS_REPORT")),
                 QStringList{"2026-12-02"});
    }

    void dayConsolidatedOpensOnWhatTheWorkTableHolds()
    {
        QWidget *screen = ui::showScreen(QStringLiteral("RPT_DAY_BOOK"));
        child<QRadioButton>(screen, "optAMPM")->setChecked(true);
        child<QPushButton>(screen, "Command5")->click();
        // A snapshot of the work table as Command5 left it.
        const QStringList copied = rowsOf(QStringLiteral("SELECT * FROM MILK_RECEIPTS_REPORT"));
        // Command2 builds the consolidated report from the table as it stands, without copying the
        // receipts again.
        child<QPushButton>(screen, "Command2")->click();
        QCOMPARE(rowsOf(QStringLiteral("SELECT * FROM MILK_RECEIPTS_REPORT")), copied);
        QCOMPARE(reportScreen()->content().title, QStringLiteral("DAY BOOK CONSOLIDATED"));
        QStringList lines;
        for (const ui::ReportLine &line : reportScreen()->content().lines)
            lines << line.cells.join(u'|');
        // One line per producer, with litres and amount. The total is 4 + 2 + 5 + 3 = 14.0 litres
        // and 200 + 100 + 175 + 120 = 595.00. Producer 14's 5.0 is the evening receipt alone,
        // since the 0-litre morning one was never copied.
        QCOMPARE(lines, QStringList({"12|4.0|200.00", "13|2.0|100.00", "14|5.0|175.00", "15|3.0|120.00",
                                     "Grand Total|14.0|595.00"}));
    }

    // Each deleted receipt beside its producer's other receipts of the same session and
    // milk type; a producer's other milk type stays out.
    void deletedRecords()
    {
        QWidget *screen = ui::showScreen(QStringLiteral("RPT_DELETED_LIST"));
        QVERIFY(screen);
        // The screen's consolidated pickers, not its other date fields, set the range over both
        // seeded days.
        child<QDateEdit>(screen, "dtpFromDateConsolidated")->setDate(kDay);
        child<QDateEdit>(screen, "dtpToDateConsolidated")->setDate(kDay.addDays(1));
        child<QPushButton>(screen, "Command2")->click();
        QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'\n')));
        // For each day: producer 12's active copy beside its deleted copy, then producer 13's
        // deleted cow receipt. Producer 13's buffalo receipt and producers 14 and 15, who have no
        // deletions, stay out.
        const QStringList day = {"AM|12|B|4|Active", "AM|12|B|4|Deleted", "AM|13|C|3|Deleted"};
        QStringList both;
        // Both days are expected in date order, each with the same three rows.
        for (const QString &d : {QStringLiteral("2026-12-01|"), QStringLiteral("2026-12-02|")})
            for (const QString &row : day)
                both << d + row;
        QCOMPARE(rowsOf(QStringLiteral("SELECT receipt_date, milk_session, producer_no, milk_type, ltrs, "
                                       "record_status FROM MILK_RECEIPTS_REPORT ORDER BY rowid")),
                 both);
        // No copied row carries an s_no.
        QCOMPARE(rowsOf(QStringLiteral("SELECT count(*) FROM MILK_RECEIPTS_REPORT WHERE s_no IS NOT NULL")),
                 QStringList{"0"});
        QCOMPARE(reportScreen()->content().title, QStringLiteral("DELETED RECORDS STATEMENT"));
        // A maximum of 2, one step per day of the range; the value is back at 0 afterwards.
        QCOMPARE(child<QProgressBar>(screen, "ProgressBar1")->maximum(), 2);
        QCOMPARE(child<QProgressBar>(screen, "ProgressBar1")->value(), 0);
    }

    void aRangeWithoutDeletionsOpensAnEmptyReport()
    {
        QWidget *screen = ui::showScreen(QStringLiteral("RPT_DELETED_LIST"));
        // Days 5 and 6 after kDay hold no receipts at all.
        child<QDateEdit>(screen, "dtpFromDateConsolidated")->setDate(kDay.addDays(5));
        child<QDateEdit>(screen, "dtpToDateConsolidated")->setDate(kDay.addDays(6));
        child<QPushButton>(screen, "Command2")->click();
        QCOMPARE(rowsOf(QStringLiteral("SELECT count(*) FROM MILK_RECEIPTS_REPORT")), QStringList{"0"});
        // The report still opens, with 0 records.
        QCOMPARE(reportScreen()->content().records, 0);
    }

    // The milk centre's consolidation of a range: one row per day, session and milk type
    // of the active receipts, days in order.
    void milkCentreConsolidation_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::newRow("RPT_DAY_BOOK") << "RPT_DAY_BOOK";
        QTest::newRow("RPT_DAY_BOOK_NEW") << "RPT_DAY_BOOK_NEW";
    }
    void milkCentreConsolidation()
    {
        QFETCH(QString, screenName);
        QWidget *screen = ui::showScreen(screenName);
        QVERIFY(screen);
        // A range left from before is replaced, not added to.
        store::addMilkCentreDay(services::mainDb(), kDay.addDays(1));
        // The range is kDay alone.
        child<QDateEdit>(screen, "dtpFromDate")->setDate(kDay);
        child<QDateEdit>(screen, "dtpToDate")->setDate(kDay);
        child<QPushButton>(screen, "Command10")->click();
        QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'\n')));
        // AM buffalo: producers 12 and 13, 4 + 2 = 6 litres, 200 + 100 = 300. PM cow: 5 + 3 = 8
        // litres, fat (5 x 4 + 3 x 5) / 8 = 4.375, SNF (5 x 8.5 + 3 x 8.7) / 8 = 8.575, amount
        // 295. No AM cow row comes out, since the morning's cow receipts are one deleted and one
        // of 0 litres. The second day added beforehand is gone.
        QCOMPARE(rowsOf(QStringLiteral("SELECT receipt_date, milk_session, milk_type, producers, ltrs, fat, snf, "
                                       "amount FROM RECEIPTS_ENTRY_FO_DUMMY ORDER BY rowid")),
                 QStringList({"2026-12-01|AM|B|2|6|7|9|300", "2026-12-01|PM|C|2|8|4.375|8.575|295"}));
        QCOMPARE(reportScreen()->content().title, QStringLiteral("MILK CENTERS CONSOLIDATED"));
        auto *bar = child<QProgressBar>(screen, "ProgressBar1");
        // One day in the range gives a maximum of 1.
        QCOMPARE(bar->maximum(), 1);
        QCOMPARE(bar->value(), 0);
    }

    void aReversedRangeEmptiesNothing()
    {
        QWidget *screen = ui::showScreen(QStringLiteral("RPT_DAY_BOOK"));
        // Leaves two rows in the consolidation table, which must survive the refusals below.
        store::addMilkCentreDay(services::mainDb(), kDay);
        // From is the day after To, so every button must refuse the range.
        child<QDateEdit>(screen, "dtpFromDate")->setDate(kDay.addDays(1));
        child<QDateEdit>(screen, "dtpToDate")->setDate(kDay);
        for (const char *button : {"Command10", "Command5", "Command2"})
            child<QPushButton>(screen, button)->click();
        // One message per button, and each stops before touching the table or opening a report.
        QCOMPARE(sandbox_->messageTexts(), QStringList(3, QStringLiteral("Invalid From Or To Dates")));
        // Focus goes back to the From date.
        QCOMPARE(screen->focusWidget(), child<QWidget>(screen, "dtpFromDate"));
        QCOMPARE(rowsOf(QStringLiteral("SELECT count(*) FROM RECEIPTS_ENTRY_FO_DUMMY")), QStringList{"2"});
        QVERIFY(!ui::openScreen(QStringLiteral("REPORT")));
    }

    // A day that cannot be read is said in the critical box; the table keeps what it held.
    void aFailingDayLeavesTheConsolidationAsItWas()
    {
        store::addMilkCentreDay(services::mainDb(), kDay);
        // Renaming the receipts table makes reading any day fail.
        services::runSql(services::mainDb(), QStringLiteral("ALTER TABLE MILK_RECEIPTS RENAME TO MILK_RECEIPTS_AWAY"));
        QWidget *screen = ui::showScreen(QStringLiteral("RPT_DAY_BOOK"));
        // The dates stay as the screen opens them, so kDay is the day read.
        child<QPushButton>(screen, "Command10")->click();
        QCOMPARE(sandbox_->messages.size(), 1);
        // The failure is reported once, as a critical message.
        QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::Critical);
        QCOMPARE(rowsOf(QStringLiteral("SELECT count(*) FROM RECEIPTS_ENTRY_FO_DUMMY")), QStringList{"2"});
        QCOMPARE(child<QProgressBar>(screen, "ProgressBar1")->value(), 0);
        QVERIFY(!ui::openScreen(QStringLiteral("REPORT")));
        // No report opens, and the day book screen stays open.
        QVERIFY(ui::openScreen(QStringLiteral("RPT_DAY_BOOK")));
    }

    // The consolidation runs once per calendar day of the range, in date order.
    void consolidationCountsCalendarDays_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("days");
        QTest::newRow("one day") << QDate(2024, 3, 1) << QDate(2024, 3, 1) << 1;
        // 2024 is a leap year: 28 February, 29 February and 1 March make 3 days.
        QTest::newRow("leap year end of February") << QDate(2024, 2, 28) << QDate(2024, 3, 1) << 3;
        // 2023 has no 29 February, so the range is 2 days.
        QTest::newRow("common year end of February") << QDate(2023, 2, 28) << QDate(2023, 3, 1) << 2;
        // 17 to 31 December is 15 days and 1 to 16 January 16 more, 31 in all.
        QTest::newRow("31 days over the year end") << QDate(2023, 12, 17) << QDate(2024, 1, 16) << 31;
    }
    void consolidationCountsCalendarDays()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, days);
        for (QDate d = from; d <= to; d = d.addDays(1))
            harness::receipt({.date = d, .producer = 20, .ltrs = 1, .amount = 50});
        QWidget *screen = ui::showScreen(QStringLiteral("RPT_DAY_BOOK"));
        child<QDateEdit>(screen, "dtpFromDate")->setDate(from);
        child<QDateEdit>(screen, "dtpToDate")->setDate(to);
        child<QPushButton>(screen, "Command10")->click();
        QStringList expected;
        for (QDate d = from; d <= to; d = d.addDays(1))
            expected << services::isoDate(d);
        // One row per day in date order, across month and year ends.
        QCOMPARE(rowsOf(QStringLiteral("SELECT receipt_date FROM RECEIPTS_ENTRY_FO_DUMMY ORDER BY rowid")), expected);
        // The progress bar's maximum is the count of calendar days.
        QCOMPARE(child<QProgressBar>(screen, "ProgressBar1")->maximum(), days);
    }

    // The templates of the day book show, print and export.
    void templatesPrintAndExport_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("DAY_BOOK") << "DAY_BOOK"
                                  << "DAY BOOK";
        QTest::newRow("DAY_BOOK_AM_PM") << "DAY_BOOK_AM_PM"
                                        << "DAY BOOK AM AND PM";
        QTest::newRow("DAY_BOOK_CONSOLIDATED") << "DAY_BOOK_CONSOLIDATED"
                                               << "DAY BOOK CONSOLIDATED";
        QTest::newRow("DAY_BOOK_DELETED") << "DAY_BOOK_DELETED"
                                          << "DELETED RECORDS STATEMENT";
        QTest::newRow("MILK_CENTERS_CONSOLIDATED") << "MILK_CENTERS_CONSOLIDATED"
                                                   << "MILK CENTERS CONSOLIDATED";
    }
    void templatesPrintAndExport()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        // Deleted receipts and one day's consolidation are copied for kDay, so the templates that
        // read those tables have records too.
        store::copyDeletedReceipts(services::mainDb(), kDay, kDay);
        store::addMilkCentreDay(services::mainDb(), kDay);
        // Opens the named template directly, without going through a screen.
        QVERIFY(ui::showCrystalReport(name));
        ui::ReportScreen *report = reportScreen();
        QCOMPARE(report->content().title, title);
        QVERIFY(report->content().records > 0);
        // Exports to a PDF in the sandbox; keepForReader leaves the file for a reader to look at.
        QVERIFY(report->exportPdf(sandbox_->path(name + QStringLiteral(".pdf"))));
        harness::keepForReader(sandbox_->path(name + QStringLiteral(".pdf")));
        QVERIFY(QFileInfo(sandbox_->path(name + QStringLiteral(".pdf"))).size() > 0);
        // A high-resolution printer that writes a PDF file, so printing needs no real device.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(sandbox_->path(name + QStringLiteral("_printed.pdf")));
        QVERIFY(report->printOn(printer));
    }
};

QTEST_MAIN(DayBookTemplatesTest)
#include "tst_day_book_templates.moc"
