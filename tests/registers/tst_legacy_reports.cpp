// The reports on the earlier program's tables: the individual periodic report and the
// periodic statement of the legacy day book DAIRY, the welfare scheme's yearly report on
// DAIRY_REPORT and the insurance scheme's nominee list, as reports against golden files
// and as screens driven as the operator does.

#include "../bonus/legacy_dairy.h"
#include "registers/individual_report.h"
#include "registers/legacy_reports.h"
#include "registers/register_registers.h"
#include "registers_society.h"
#include "report_lines.h"
#include "sandbox.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/report_file.h"
#include "services/short_date.h"
#include "services/sql.h"
#include "template_reports.h"
#include "ui/report_template.h"
#include "ui/report_viewer.h"
#include "ui/screen_registry.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace registers;
using harness::child;
using harness::rowsOf;

namespace {

// Every query and insert here goes to the main database that the current test's sandbox opened.
QSqlDatabase db()
{
    return services::mainDb();
}

// Unlike month::legacy, the amount is passed explicitly instead of being derived from the litres.
void dairy(const char *date, double pno, const char *name, const char *day, const char *type, double liters,
           double amount)
{
    legacy_dairy::row({date, pno, name, day, type, liters, amount});
}

// Always buffalo milk. receipt_date is stored as the given text, so a time can follow the date, as
// in the 31 March row.
void yearly(const char *date, double pno, const char *name, double liters, double amount)
{
    store::insertRow(db(), QStringLiteral("DAIRY_REPORT"),
                     {{"receipt_date", QLatin1String(date)},
                      {"pno", pno},
                      {"pname", QLatin1String(name)},
                      {"tmilk", QStringLiteral("B")},
                      {"liters", liters},
                      {"amount", amount}});
}

// One JANASREE row; the texts and the date are stored exactly as given.
void nominee(double pno, const char *name, double age, const char *father, const char *nominee, const char *relation,
             const char *date)
{
    store::insertRow(db(), QStringLiteral("JANASREE"),
                     {{"pno", pno},
                      {"pname", QLatin1String(name)},
                      {"age", age},
                      {"fname", QLatin1String(father)},
                      {"nominee", QLatin1String(nominee)},
                      {"relation", QLatin1String(relation)},
                      {"date", QLatin1String(date)}});
}

// The month's society with the legacy day book of March 2024, a few rows that test the
// rounding of the legacy figures, the welfare scheme's yearly table and the nominees.
void build()
{
    // month::build runs first, then legacy_dairy::build; the rows below add producers 8 and 9 on
    // top of both.
    month::build();
    legacy_dairy::build();
    // Sums of 12.04 and 7.06 show as 12 and 7.1; 0.04 and 0.04 each round to nothing.
    dairy("2024-03-10", 8, "KAMALA", "A", "B", 12.04, 481.6);
    dairy("2024-03-10", 8, "KAMALA", "P", "B", 7.06, 282.4);
    dairy("2024-03-11", 8, "KAMALA", "A", "B", 0.04, 1.6);
    dairy("2024-03-11", 8, "KAMALA", "P", "B", 0.04, 1.6);
    // A later row of producer 8 under a changed name, KAMALA R, used where the statement picks
    // which row's name to show.
    dairy("2024-03-14", 8, "KAMALA R", "A", "B", 1, 40);
    // A session the session layout has no column for.
    dairy("2024-03-12", 9, "RAVI", "X", "B", 2, 80);

    // Three rows fall in March: 5 March, 20 March with 0 litres, and 31 March with a time of day.
    // 2 April and 10 February fall outside it.
    yearly("2024-03-05", 1, "RAMA KRISHNA REDDY", 10, 400);
    yearly("2024-03-20", 2, "SITA DEVI", 0, 0);
    yearly("2024-04-02", 1, "RAMA KRISHNA REDDY", 5, 200);
    yearly("2024-02-10", 3, "O'BRIEN GOPAL", 0, 0);
    yearly("2024-03-31 18:00:00", 3, "O'BRIEN GOPAL", 2, 70);

    nominee(2, "SITA DEVI", 38, "RAMAIAH", "VENKATESWARA RAO", "HUSBAND", "2019-05-14");
    nominee(1, "RAMA KRISHNA REDDY", 45, "NARAYANA REDDY", "LAKSHMI", "WIFE", "2018-01-02");
}

// Producer numbers lo to hi over the fixed month, for the chosen milk kind.
RangeRequest range(double lo, double hi, Kind kind)
{
    return {month::kFrom, month::kTo, lo, hi, kind};
}

// The names cleanup looks up through ui::openScreen; each one still open is deleted.
const char *const kScreens[] = {"RPT_MONTHLY_INDIVIDUAL_OLD_DATA", "RPT_PERIODIC_STATEMENT_OLD_DATA", "RPT_VARENTA",
                                "RPT_JANASREE_REPORT", "REPORT"};

void click(QWidget *screen, const char *name)
{
    QTest::mouseClick(child<QPushButton>(screen, name), Qt::LeftButton);
}

// Reads the lines of the screen's List1 list widget.
QStringList listLines(QWidget *screen)
{
    return harness::listLines(child<QListWidget>(screen, "List1"));
}

// rowid order keeps the rows in the order yearly inserted them in build, which the expected lists
// follow.
const QString kYearlyRows = QStringLiteral(
    "SELECT receipt_date, pno, liters, flag, society, from_date, to_date FROM DAIRY_REPORT ORDER BY rowid");

} // namespace

class LegacyReportsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<harness::Sandbox> sandbox_;

    // Activates the screen so later clicks and focus act as for an operator; returns null for a
    // name that is not registered.
    QWidget *open(const char *name)
    {
        QWidget *screen = ui::showScreen(QLatin1String(name));
        if (screen)
            QApplication::setActiveWindow(screen);
        return screen;
    }

private slots:
    // Runs once before all slots, so the screen registrations are made a single time for the whole
    // run.
    void initTestCase()
    {
        registers::registerRegisterScreens();
        ui::registerReportViewer();
        ui::setScreenArea(nullptr);
    }

    // Each test gets a fresh sandbox, the full fixture, and the Normal printer mode. The stub
    // report script exits 0 and is made owner-executable, so print actions reach a script that
    // succeeds.
    void init()
    {
        sandbox_ = std::make_unique<harness::Sandbox>();
        sandbox_->openDatabases();
        build();
        services::appState().printerMode = QStringLiteral("Normal");
        harness::writeFile(services::reportScriptPath(), "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(services::reportScriptPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Screens are deleted before the sandbox resets, so none outlives the databases it used.
    void cleanup()
    {
        for (const char *name : kScreens)
            delete ui::openScreen(QLatin1String(name));
        sandbox_.reset();
    }

    void individual_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("golden");
        QTest::newRow("buffalo by session in the list")
            << int(Kind::Buffalo) << int(Form::View) << "legacy_individual_view_buffalo.txt";
        QTest::newRow("cow by session printed")
            << int(Kind::Cow) << int(Form::Print) << "legacy_individual_print_cow.txt";
        QTest::newRow("both kinds in the list")
            << int(Kind::BuffaloAndCow) << int(Form::View) << "legacy_individual_view_both.txt";
    }
    void individual()
    {
        QFETCH(int, kind);
        QFETCH(int, form);
        QFETCH(QString, golden);
        // Producers 0 to 40000 take in every producer of the fixture.
        const Report report = legacyIndividualReport(db(), range(0, 40000, Kind(kind)), Form(form));
        QVERIFY(report.failedSteps.isEmpty());
        QVERIFY(month::matchesGolden(report.lines, golden));
    }

    void individualRounding()
    {
        // Producer 8 alone: day 10 shows 12.04 as 12 and 7.06 as 7.1, with 19.1 litres and 481.6 +
        // 282.4 = 764 rupees.
        const Report report = legacyIndividualReport(db(), range(8, 8, Kind::Buffalo), Form::View);
        // The day of 12.04 and 7.06 litres; the day of 0.04 and 0.04 has no line.
        QVERIFY(report.lines.contains(QStringLiteral("10\t12\t481.6\t7.1\t282.4\t19.1\t764")));
        QVERIFY(!report.lines.join(u'\n').contains(QStringLiteral("\n11\t")));
        // The name of the producer's earliest row.
        QCOMPARE(report.lines.at(2), QStringLiteral("S No. 1\tPr No. 8 / KAMALA"));
        // Totals include the day 11 rows that got no line. Morning is 12.04 + 0.04 + 1 = 13.08,
        // shown as 13.1, with 481.6 + 1.6 + 40 = 523.2. Evening is 7.06 + 0.04 = 7.1 with 284, and
        // together 20.2 and 807.2.
        QCOMPARE(report.lines.at(report.lines.size() - 3),
                 QStringLiteral("Total : \t13.1\t523.2\t7.1\t284\t20.2\t807.2"));
    }

    void statement_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("golden");
        // lo and hi of 0 ask for every producer rather than none.
        QTest::newRow("buffalo, every producer, in the list")
            << int(Kind::Buffalo) << 0.0 << 0.0 << int(Form::View) << "legacy_statement_view_buffalo.txt";
        QTest::newRow("both kinds, producers 1 to 3, printed")
            << int(Kind::BuffaloAndCow) << 1.0 << 3.0 << int(Form::Print) << "legacy_statement_print_both_1_3.txt";
        QTest::newRow("cow, every producer, printed")
            << int(Kind::Cow) << 0.0 << 0.0 << int(Form::Print) << "legacy_statement_print_cow.txt";
    }
    void statement()
    {
        QFETCH(int, kind);
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(int, form);
        QFETCH(QString, golden);
        // Same request shape as range, but lo and hi come from the data row instead of the 0 to
        // 40000 default.
        const Report report = legacyStatement(db(), {month::kFrom, month::kTo, lo, hi, Kind(kind)}, Form(form));
        QVERIFY(report.failedSteps.isEmpty());
        QVERIFY(month::matchesGolden(report.lines, golden));
    }

    void statementOfAnEmptyPeriod()
    {
        // From later than To selects no rows. The report still has its 9 lines, with a zero total
        // at index 7.
        const Report report = legacyStatement(db(), {month::kTo, month::kFrom, 0, 0, Kind::Buffalo}, Form::View);
        QCOMPARE(report.lines.size(), 9);
        QCOMPARE(report.lines.at(7), QStringLiteral("Total  :\t\t\t\t0.0\t0.00"));
    }

    void yearlyRowsAreMarkedNeverDeleted()
    {
        // Flag 8 goes to rows dated in the period that have litres, 17 to the rest. In March the 5
        // March and 31 March 18:00 rows get 8, while 20 March with 0 litres gets 17. Every row
        // takes society 1 and the period written dd/MM/yyyy.
        markYearlyRows(db(), month::kFrom, month::kTo);
        QCOMPARE(rowsOf(kYearlyRows),
                 (QStringList{"2024-03-05|1|10|8|1|01/03/2024|31/03/2024", "2024-03-20|2|0|17|1|01/03/2024|31/03/2024",
                              "2024-04-02|1|5|17|1|01/03/2024|31/03/2024", "2024-02-10|3|0|17|1|01/03/2024|31/03/2024",
                              "2024-03-31 18:00:00|3|2|8|1|01/03/2024|31/03/2024"}));
        // A second marking over April re-flags every row and deletes none; only 2 April now gets
        // 8, and the period columns change to April.
        markYearlyRows(db(), QDate(2024, 4, 1), QDate(2024, 4, 30));
        QCOMPARE(rowsOf(kYearlyRows),
                 (QStringList{"2024-03-05|1|10|17|1|01/04/2024|30/04/2024", "2024-03-20|2|0|17|1|01/04/2024|30/04/2024",
                              "2024-04-02|1|5|8|1|01/04/2024|30/04/2024", "2024-02-10|3|0|17|1|01/04/2024|30/04/2024",
                              "2024-03-31 18:00:00|3|2|17|1|01/04/2024|30/04/2024"}));
    }

    void nomineeList_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("golden");
        QTest::newRow("list") << int(Form::View) << "nominees_view.txt";
        QTest::newRow("printed") << int(Form::Print) << "nominees_print.txt";
    }
    void nomineeList()
    {
        QFETCH(int, form);
        QFETCH(QString, golden);
        // The same golden file is checked for both forms through the data rows' names.
        const Report report = registers::nomineeList(db(), Form(form));
        QVERIFY(report.failedSteps.isEmpty());
        QVERIFY(month::matchesGolden(report.lines, golden));
    }

    // The legacy reports show the rows as the earlier program did: the statement's last
    // producer under the name on his last row, the nominees' texts as stored.
    void legacyRowsAsShown_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("line");
        QTest::newRow("the last producer by his last row's name")
            << "statement" << 8.0 << 8.0 << int(Form::View) << "1\t8\tKAMALA R\t\t20.2\t807.20";
        QTest::newRow("an earlier producer by his first row's name")
            << "statement" << 8.0 << 9.0 << int(Form::Print) << "1\t8\tKAMALA\t\t20.2\t807.20";
        // Father 007 and nominee 08 keep their leading zeros. The list shows the date as
        // 03/02/2020, while the printed line has a different column layout and no date.
        QTest::newRow("nominee texts as stored in the list")
            << "nominees" << 0.0 << 0.0 << int(Form::View) << "3\t3\tGOPAL\t50\t007\t08\tSON\t03/02/2020";
        QTest::newRow("nominee texts as stored on paper")
            << "nominees" << 0.0 << 0.0 << int(Form::Print) << "3\t3\tGOPAL\t\t50\t08\t\tSON";
    }
    void legacyRowsAsShown()
    {
        QFETCH(QString, report);
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(int, form);
        QFETCH(QString, line);
        // Added after build's two nominees, so the expected lines show it as serial 3.
        nominee(3, "GOPAL", 50, "007", "08", "SON", "2020-02-03");
        const Report shown = report == u"statement"
                                 ? legacyStatement(db(), {month::kFrom, month::kTo, lo, hi, Kind::Buffalo}, Form(form))
                                 : registers::nomineeList(db(), Form(form));
        QVERIFY(shown.failedSteps.isEmpty());
        QVERIFY2(shown.lines.contains(line), qPrintable(shown.lines.join(u'\n')));
    }

    void individualScreenOnTheLegacyDayBook()
    {
        QWidget *screen = open("RPT_MONTHLY_INDIVIDUAL_OLD_DATA");
        QCOMPARE(screen->windowTitle(), QStringLiteral("PERIODIC REPORT OF OLD DATA (INDIVIDUAL)"));
        child<QDateEdit>(screen, "dtpFromDateConsolidated")->setDate(month::kFrom);
        child<QDateEdit>(screen, "dtpToDateConsolidated")->setDate(month::kTo);
        child<QLineEdit>(screen, "txtProducerNoFrom")->setText(QStringLiteral("0"));
        child<QLineEdit>(screen, "txtProducerNoTo")->setText(QStringLiteral("40000"));
        // Command1 fills the list for buffalo. Command4 then prints with the cow option chosen, to
        // the report file read by harness::reportFileLines.
        click(screen, "Command1");
        QVERIFY(month::matchesGolden(listLines(screen), "legacy_individual_view_buffalo.txt"));
        child<QRadioButton>(screen, "optCow")->setChecked(true);
        click(screen, "Command4");
        QVERIFY(month::matchesGolden(harness::reportFileLines(), "legacy_individual_print_cow.txt"));
        QVERIFY(sandbox_->messageTexts().isEmpty());
    }

    void statementScreen_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("shownFrom");
        QTest::addColumn<QString>("shownTo");
        QTest::addColumn<QStringList>("messages");
        // An empty box shows 0 after viewing, and From 5 with To 0 is refused with nothing listed.
        QTest::newRow("both boxes empty") << ""
                                          << ""
                                          << "0"
                                          << "0" << QStringList{};
        QTest::newRow("From 5, To 0") << "5"
                                      << "0"
                                      << "5"
                                      << "0" << QStringList{"Producer No From Must Be Lesser Than Producer No To"};
        QTest::newRow("no From, To 3") << ""
                                       << "3"
                                       << "0"
                                       << "3" << QStringList{};
    }
    void statementScreen()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, shownFrom);
        QFETCH(QString, shownTo);
        QFETCH(QStringList, messages);
        QWidget *screen = open("RPT_PERIODIC_STATEMENT_OLD_DATA");
        QCOMPARE(screen->windowTitle(), QStringLiteral("PERIODIC STATEMENT"));
        QVERIFY(child<QRadioButton>(screen, "optBuffalo")->isChecked());
        child<QDateEdit>(screen, "DTPicker1")->setDate(month::kFrom);
        child<QDateEdit>(screen, "DTPicker2")->setDate(month::kTo);
        // txtdate follows DTPicker1, written dd/MM/yyyy.
        QCOMPARE(child<QLineEdit>(screen, "txtdate")->text(), QStringLiteral("01/03/2024"));
        child<QLineEdit>(screen, "txtProducerNoFrom")->setText(from);
        child<QLineEdit>(screen, "txtProducerNoTo")->setText(to);
        click(screen, "cmdview");
        QCOMPARE(sandbox_->messageTexts(), messages);
        QCOMPARE(child<QLineEdit>(screen, "txtProducerNoFrom")->text(), shownFrom);
        QCOMPARE(child<QLineEdit>(screen, "txtProducerNoTo")->text(), shownTo);
        if (messages.isEmpty()) {
            // The expected reports use lo 0, since an empty From box ends up showing 0.
            const Report expected =
                legacyStatement(db(), {month::kFrom, month::kTo, 0, shownTo.toDouble(), Kind::Buffalo}, Form::View);
            QCOMPARE(listLines(screen), expected.lines);
            click(screen, "cmdprint");
            QCOMPARE(
                harness::reportFileLines(),
                legacyStatement(db(), {month::kFrom, month::kTo, 0, shownTo.toDouble(), Kind::Buffalo}, Form::Print)
                    .lines);
        } else {
            QVERIFY(listLines(screen).isEmpty());
        }
    }

    void yearlyScreenShowsTheMarkedRows()
    {
        QWidget *screen = open("RPT_VARENTA");
        QCOMPARE(screen->windowTitle(), QStringLiteral("RPT_VARENTA"));
        QCOMPARE(child<QPushButton>(screen, "Command2")->text(), QStringLiteral("View Yearly Report"));
        // Two runs over the same period must neither add nor remove rows.
        for (int run = 0; run < 2; ++run) {
            child<QDateEdit>(screen, "dtpFromDateConsolidated")->setDate(month::kFrom);
            child<QDateEdit>(screen, "dtpToDateConsolidated")->setDate(month::kTo);
            click(screen, "Command2");
            QVERIFY2(sandbox_->messageTexts().isEmpty(), qPrintable(sandbox_->messageTexts().join(u'\n')));
            ui::ReportScreen *report = harness::reportScreen();
            QVERIFY(report);
            QCOMPARE(report->report().name, QStringLiteral("OLD_YEARLY"));
            // Two runs leave every row of the table in place.
            QCOMPARE(rowsOf(QStringLiteral("SELECT count(*) FROM DAIRY_REPORT")).first(), QStringLiteral("5"));
        }
        // Filling the report with flag 8 finds 2 records, the 5 March and 31 March rows marked for
        // March.
        const auto content = ui::fillReport(harness::reportScreen()->report(), db(), {{QStringLiteral("flag"), 8}});
        QCOMPARE(content.records, 2);
    }

    void yearlyScreenRefusesAReversedPeriod()
    {
        QWidget *screen = open("RPT_VARENTA");
        child<QDateEdit>(screen, "dtpFromDateConsolidated")->setDate(month::kTo);
        child<QDateEdit>(screen, "dtpToDateConsolidated")->setDate(month::kFrom);
        click(screen, "Command2");
        QCOMPARE(sandbox_->messageTexts(), QStringList{QStringLiteral("Invalid From Or To Dates")});
        QVERIFY(!harness::reportScreen());
        // A refused period marks nothing, so flag stays NULL on every row.
        QVERIFY(rowsOf(QStringLiteral("SELECT DISTINCT flag FROM DAIRY_REPORT")) == QStringList{"NULL"});
    }

    void failedYearlyRunHidesTheLastReport()
    {
        QWidget *screen = open("RPT_VARENTA");
        child<QDateEdit>(screen, "dtpFromDateConsolidated")->setDate(month::kFrom);
        child<QDateEdit>(screen, "dtpToDateConsolidated")->setDate(month::kTo);
        click(screen, "Command2");
        QVERIFY(harness::reportScreen());
        // Renaming the table makes the next run fail while the first run's viewer still exists.
        services::runSql(db(), QStringLiteral("ALTER TABLE DAIRY_REPORT RENAME TO DAIRY_REPORT_AWAY"));
        click(screen, "Command2");
        QCOMPARE(sandbox_->messageTexts().size(), 1);
        QVERIFY(sandbox_->messageTexts().first().startsWith(QStringLiteral("The yearly report could not be prepared")));
        // Pending events are processed first, so the earlier viewer is checked after it has been
        // deleted or hidden.
        QApplication::processEvents();
        ui::ReportScreen *left = harness::reportScreen();
        QVERIFY(!left || !left->isVisible());
    }

    void nomineeScreenListsAsItOpens()
    {
        QWidget *screen = open("RPT_JANASREE_REPORT");
        QCOMPARE(screen->windowTitle(), QStringLiteral("JANASREE REPORT"));
        QVERIFY(month::matchesGolden(listLines(screen), "nominees_view.txt"));
        // Print writes the shorter form and leaves the list as it was.
        nominee(3, "O'BRIEN GOPAL", 50, "X", "Y", "SON", "2020-01-01");
        click(screen, "Command1");
        QVERIFY(month::matchesGolden(listLines(screen), "nominees_view.txt"));
        QCOMPARE(harness::reportFileLines().size(), 8);
        QVERIFY(sandbox_->messageTexts().isEmpty());
    }

    void nomineeScreenStaysOpenWithoutTheShortDate()
    {
        QWidget *screen = open("RPT_JANASREE_REPORT");
        // While the short-date setter reports failure, Exit shows Regional Settings Failed. and
        // leaves the screen open. Once the setter succeeds, Exit closes it.
        services::setShortDateSetter([] { return false; });
        child<QPushButton>(screen, "cmdExit")->click();
        QCOMPARE(sandbox_->messageTexts(), QStringList{QStringLiteral("Regional Settings Failed.")});
        QVERIFY(screen->isVisible());
        services::setShortDateSetter([] { return true; });
        child<QPushButton>(screen, "cmdExit")->click();
        QVERIFY(!screen->isVisible());
    }
};

QTEST_MAIN(LegacyReportsTest)
#include "tst_legacy_reports.moc"
