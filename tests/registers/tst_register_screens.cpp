// The periodic report and register screens driven as the operator does: their checks
// give the system's messages, their views and prints show the reports of the month, the
// grids and templates get their work tables, and a report made with a figure that
// could not be read says so before it is printed.

#include "registers/monthly_statement.h"
#include "registers/register_registers.h"
#include "registers_society.h"
#include "report_lines.h"
#include "sandbox.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/report_file.h"
#include "services/sql.h"
#include "template_reports.h"
#include "ui/grid.h"
#include "ui/report_viewer.h"
#include "ui/screen_registry.h"
#include "ui/spreadsheet.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace registers;
using harness::child;
using harness::rowsOf;

namespace {

// Presses the named push button with the left mouse button, so its handlers run exactly as on an
// operator's click.
void click(QWidget *screen, const char *name)
{
    QTest::mouseClick(child<QPushButton>(screen, name), Qt::LeftButton);
}

// Reads back the lines of the screen's "List1" list, where the View commands write their reports
// and which the checks clear or keep.
QStringList listLines(QWidget *screen)
{
    return harness::listLines(child<QListWidget>(screen, "List1"));
}

using harness::gridRows;
using harness::reportFileLines;

// The screens that cleanup deletes after each test; a screen opened by a test but not named here
// would stay open into the next test.
const char *const kScreens[] = {"RPT_MONTHLY",
                                "RPT_MONTHLY_FORT_NIGHT",
                                "RPT_MONTHLY_INDIVIDUAL",
                                "RPT_AQUDANCE_NEW",
                                "RPT_SOCIETY_REGISTER_NEW",
                                "RPT_AQUDANCE",
                                "RPT_SOCIETY_REGISTER",
                                "VOTER_LIST_REPORT",
                                "VOTER_LIST_REPORT_NEW",
                                "PRODUCERS_LIST_REPORT_NEW",
                                "REPORT"};

} // namespace

// Drives each register screen through its widgets: it sets dates and producer boxes, clicks
// buttons, then compares messages, focus, list lines, grids, report files and exports with what
// the data built by month::build must give.
class RegisterScreensTest : public QObject {
    Q_OBJECT

    std::unique_ptr<harness::Sandbox> sandbox_;

    // Opens a registered screen by name and makes it the active window. The consolidated period is
    // set only on screens that have the From picker, so the others keep their own dates. A null
    // screen is returned unchanged, which lets the caller verify it.
    QWidget *open(const char *name, const QDate &from = month::kFrom, const QDate &to = month::kTo)
    {
        QWidget *screen = ui::showScreen(QLatin1String(name));
        if (screen)
            QApplication::setActiveWindow(screen);
        if (screen && screen->findChild<QDateEdit *>(QStringLiteral("dtpFromDateConsolidated"))) {
            child<QDateEdit>(screen, "dtpFromDateConsolidated")->setDate(from);
            child<QDateEdit>(screen, "dtpToDateConsolidated")->setDate(to);
        }
        return screen;
    }

    // Writes the producer range as raw text without checking it, so tests can feed empty boxes, a
    // reversed range or text such as "(5)".
    void producers(QWidget *screen, const QString &from, const QString &to)
    {
        child<QLineEdit>(screen, "txtProducerNoFrom")->setText(from);
        child<QLineEdit>(screen, "txtProducerNoTo")->setText(to);
    }

private slots:
    // Runs once before all tests: registers the screen names so showScreen and openScreen can find
    // them, and registers the report viewer that the template screens open.
    void initTestCase()
    {
        registers::registerRegisterScreens();
        ui::registerReportViewer();
        ui::setScreenArea(nullptr);
    }

    // Gives each test a fresh sandbox. The databases are opened before month::build, which writes
    // the month's data into them.
    void init()
    {
        sandbox_ = std::make_unique<harness::Sandbox>();
        // The exports land in the sandbox, not in the system's temporary space.
        sandbox_->keepTemporaryFilesInside();
        sandbox_->openDatabases();
        month::build();
        // The prints hand the report file to the outside script, which does nothing here.
        services::appState().printerMode = QStringLiteral("Normal");
        // Prints write the report file and then run this script; it exits 0 so that printing
        // succeeds without doing anything.
        harness::writeFile(services::reportScriptPath(), "#!/bin/sh\nexit 0\n");
        // Without the owner's execute bit the script could not be run, and the print step would
        // not complete.
        QFile::setPermissions(services::reportScriptPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Deletes the screens before the sandbox is released, so no screen outlives the databases it
    // was reading.
    void cleanup()
    {
        for (const char *name : kScreens)
            delete ui::openScreen(QLatin1String(name));
        sandbox_.reset();
    }

    // Each of the three screens gets four refusals, and each row names the message expected and
    // the control that must take focus. For example, From 7 and To 5 gives "Producer No From Must
    // Be Lesser Than Producer No To", with focus on txtProducerNoFrom.
    void checks_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("producerFrom");
        QTest::addColumn<QString>("producerTo");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        for (const char *name : {"RPT_MONTHLY", "RPT_MONTHLY_INDIVIDUAL", "RPT_AQUDANCE_NEW"}) {
            const QString s = QLatin1String(name);
            QTest::addRow("%s: From after To", name) << s << QDate(2024, 4, 1) << "1"
                                                     << "9"
                                                     << "Invalid From Or To Dates"
                                                     << "dtpFromDateConsolidated";
            QTest::addRow("%s: no From producer", name) << s << month::kFrom << ""
                                                        << "9"
                                                        << "Enter Producer No From"
                                                        << "txtProducerNoFrom";
            QTest::addRow("%s: no To producer", name) << s << month::kFrom << "1"
                                                      << ""
                                                      << "Enter Producer No To"
                                                      << "txtProducerNoTo";
            QTest::addRow("%s: From producer above To", name) << s << month::kFrom << "7"
                                                              << "5"
                                                              << "Producer No From Must Be Lesser Than Producer No To"
                                                              << "txtProducerNoFrom";
        }
    }
    // The list is pre-filled with a line before View is pressed, so the last comparison can tell
    // whether a refusal cleared it. Exactly one message must appear.
    void checks()
    {
        QFETCH(QString, screenName);
        QFETCH(QDate, from);
        QFETCH(QString, producerFrom);
        QFETCH(QString, producerTo);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QWidget *screen = open(qPrintable(screenName), from);
        QVERIFY(screen);
        producers(screen, producerFrom, producerTo);
        child<QListWidget>(screen, "List1")->addItem(QStringLiteral("an earlier view"));
        click(screen, "Command1");
        QCOMPARE(sandbox_->messageTexts(), QStringList{message});
        QCOMPARE(screen->focusWidget()->objectName(), focus);
        // A refused period empties the list; a refused producer box leaves it.
        QCOMPARE(listLines(screen).isEmpty(), focus == u"dtpFromDateConsolidated");
    }

    // The boxes are read once: a box opening with a parenthesis reads as 0 in the
    // producer list and in the totals alike.
    void producerBoxReadOnceForLinesAndTotals()
    {
        // "(5)" in the From box must be read as 0. The screen's lines are therefore compared with
        // a statement built directly for producers 0 to 9.
        QWidget *screen = open("RPT_MONTHLY");
        producers(screen, QStringLiteral("(5)"), QStringLiteral("9"));
        click(screen, "Command1");
        // Builds the buffalo View statement for the same month with the range 0..9, independently
        // of the screen, as the reference for the screen's list.
        const Report expected =
            monthlyStatement(services::mainDb(), {month::kFrom, month::kTo, 0, 9, Kind::Buffalo}, Form::View);
        QCOMPARE(listLines(screen), expected.lines);
        QVERIFY(listLines(screen).contains(QStringLiteral("Grand Total Ltrs & Amount    :\t\t22.25\t1181.38")));
    }

    // Command4 prints both kinds to the report file, and Command2 fills the grid and empties the
    // list. In each grid row the last figure is the sum of the two before it: 618.875 + 105.5 =
    // 724.375 and 412.5 + 35 = 447.5.
    void monthlyPrintAndGrid()
    {
        QWidget *screen = open("RPT_MONTHLY");
        producers(screen, QStringLiteral("0"), QStringLiteral("9"));
        QTest::mouseClick(child<QRadioButton>(screen, "optBuffaloAndCow"), Qt::LeftButton);
        click(screen, "Command4");
        QVERIFY(month::matchesGolden(reportFileLines(), "monthly_print_both.txt"));

        auto *grid = child<ui::Grid>(screen, "flgEntryGrid");
        click(screen, "Command2");
        QVERIFY(listLines(screen).isEmpty());
        QCOMPARE(gridRows(grid),
                 (QStringList{QStringLiteral("1|4|LAXMI|0|0|0|0|0"), QStringLiteral("2|6|NA|3|0|150.005|0|150.005"),
                              QStringLiteral("3|3|O'BRIEN GOPAL|7.5|1|412.5|35|447.5"),
                              QStringLiteral("4|1|RAMA KRISHNA REDDY|11.75|3|618.875|105.5|724.375"),
                              QStringLiteral("5|2|SITA DEVI|0|4.5|0|157.625|157.625")}));
        QStringList opened;
        // Replaces the spreadsheet opener with a lambda that records the path and reports success,
        // so the export runs without starting another program.
        ui::setSpreadsheetOpener([&](const QString &path) {
            opened << path;
            return true;
        });
        click(screen, "cmdExport");
        // The lambda captures the local list by reference, so it is removed before the list goes
        // out of scope.
        ui::setSpreadsheetOpener({});
        QCOMPARE(opened.size(), 1);
        QVERIFY(QFile::exists(opened.first()));

        // The second View with one kind lists as the first and leaves the grid.
        child<QRadioButton>(screen, "optCow")->setChecked(true);
        click(screen, "Command2");
        QVERIFY2(sandbox_->messageTexts().isEmpty(), qPrintable(sandbox_->messageTexts().join(u'\n')));
        QVERIFY(child<QRadioButton>(screen, "optCow")->isChecked());
        QCOMPARE(listLines(screen).size(), 13);
        // Six rows are the heading row plus the five producer rows of the earlier grid View, which
        // the list View leaves untouched.
        QCOMPARE(grid->rows(), 6);
    }

    // Only a From date on the 1st is accepted, and the To picker then moves to the month's last
    // day: 29 for February 2024 and 31 for March. A From on the 2nd gives "From Date Must Be 1",
    // and To stays at 2024-06-06.
    void monthRule_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("February of a leap year") << QDate(2024, 2, 1) << QDate(2024, 2, 29) << QStringList{};
        QTest::newRow("a 31-day month") << QDate(2024, 3, 1) << QDate(2024, 3, 31) << QStringList{};
        QTest::newRow("not the first") << QDate(2024, 3, 2) << QDate(2024, 6, 6)
                                       << QStringList{QStringLiteral("From Date Must Be 1")};
    }
    void monthRule()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, messages);
        // Opens with To set to 2024-06-06, so the test can see whether leaving the From picker
        // rewrites it.
        QWidget *screen = open("RPT_MONTHLY_FORT_NIGHT", from, QDate(2024, 6, 6));
        // Focus goes into the From picker and then away from it, which triggers the check that
        // runs when the picker is left.
        child<QDateEdit>(screen, "dtpFromDateConsolidated")->setFocus();
        child<QLineEdit>(screen, "txtProducerNoFrom")->setFocus();
        QCOMPARE(sandbox_->messageTexts(), messages);
        QCOMPARE(child<QDateEdit>(screen, "dtpToDateConsolidated")->date(), to);
        if (messages.isEmpty()) {
            // The hidden dummy date marks the end of the first fortnight: 2024-02-01 plus 14 days
            // gives 2024-02-15.
            QCOMPARE(child<QDateEdit>(screen, "dtpToDateDummy")->date(), from.addDays(14));
            producers(screen, QStringLiteral("0"), QStringLiteral("9"));
            click(screen, "Command1");
            // The fourth list line holds the column heads from its fifth cell on. For February
            // they read "01 To 15  16 To 29  01 To 29".
            QCOMPARE(listLines(screen).at(3).split(u'\t').mid(4).join(u' '),
                     QStringLiteral("01 To 15  16 To %1  01 To %1").arg(to.day()));
        }
    }

    void failedStepSaysSoBeforePrinting_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("not printed on No") << false;
        QTest::newRow("printed on Yes") << true;
    }
    // Dropping RECOVERIES_ENTRY makes the recovery step fail. The queued answer replies to the
    // single question that names it: No leaves the report file empty, and Yes prints anyway.
    void failedStepSaysSoBeforePrinting()
    {
        QFETCH(bool, answer);
        QWidget *screen = open("RPT_AQUDANCE_NEW");
        producers(screen, QStringLiteral("1"), QStringLiteral("9"));
        // Empties the report file first, so leftover lines from an earlier print cannot pass the
        // check.
        QVERIFY(services::emptyReportFile());
        services::runSql(services::mainDb(), QStringLiteral("DROP TABLE RECOVERIES_ENTRY"));
        sandbox_->answers.push_back(answer ? services::MessageAnswer::Yes : services::MessageAnswer::No);
        click(screen, "Command4");
        QCOMPARE(sandbox_->messageTexts().size(), 1);
        QVERIFY(sandbox_->messageTexts().first().contains(QStringLiteral("the recoveries")));
        QCOMPARE(reportFileLines().isEmpty(), !answer);
    }

    // The acquittance print and the centre register's buffalo View are compared line by line with
    // stored golden files; the centre View must raise no message.
    void acquittancePrintAndCentreView()
    {
        QWidget *acquittance = open("RPT_AQUDANCE_NEW");
        producers(acquittance, QStringLiteral("1"), QStringLiteral("6"));
        click(acquittance, "Command4");
        QVERIFY(month::matchesGolden(reportFileLines(), "acquittance_print.txt"));

        QWidget *centre = open("RPT_SOCIETY_REGISTER_NEW");
        click(centre, "Command1");
        QVERIFY(month::matchesGolden(listLines(centre), "centre_view_buffalo.txt"));
        QVERIFY(sandbox_->messageTexts().isEmpty());
    }

    void templatesOpenOnTheirWorkTables_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("count");
        QTest::newRow("acquittance register") << "RPT_AQUDANCE"
                                              << "AQUDANCE"
                                              << "SELECT count(*) FROM AQUDANCE_REPORT";
        QTest::newRow("centre register") << "RPT_SOCIETY_REGISTER"
                                         << "SOCIETY_REGISTER"
                                         << "SELECT count(*) FROM DAIRY_INVOICE_REPORT";
    }
    // Checks that Enter moves focus from the From picker to the To picker and then onto Command2.
    // The View must open a report on the named template with at least one page, and its work table
    // must hold rows. It must also export a PDF that is not empty.
    void templatesOpenOnTheirWorkTables()
    {
        QFETCH(QString, screenName);
        QFETCH(QString, templateName);
        QFETCH(QString, count);
        QWidget *screen = open(qPrintable(screenName));
        // Enter walks from the From picker to the To picker and on to the button.
        child<QDateEdit>(screen, "dtpFromDateConsolidated")->setFocus();
        QTest::keyClick(screen->focusWidget(), Qt::Key_Return);
        QTest::keyClick(screen->focusWidget(), Qt::Key_Return);
        QCOMPARE(screen->focusWidget()->objectName(), QStringLiteral("Command2"));
        click(screen, "Command2");
        QVERIFY2(sandbox_->messageTexts().isEmpty(), qPrintable(sandbox_->messageTexts().join(u'\n')));
        ui::ReportScreen *report = harness::reportScreen();
        QVERIFY(report);
        QCOMPARE(report->report().name, templateName);
        QVERIFY(report->pageCount() >= 1);
        // Runs the row query on the work table; a count above zero shows that the View filled the
        // table before the template read it.
        QVERIFY(rowsOf(count).first().toInt() > 0);
        const QString pdf = sandbox_->path(QStringLiteral("register.pdf"));
        QVERIFY(report->exportPdf(pdf));
        QVERIFY(QFile(pdf).size() > 0);
    }

    // The register producers sign: under each producer's rows his net after recoveries,
    // what he is paid, and an empty column for his signature.
    void acquittanceTemplateShowsTheNetAndRoomToSign()
    {
        QWidget *screen = open("RPT_AQUDANCE");
        click(screen, "Command2");
        ui::ReportScreen *report = harness::reportScreen();
        QVERIFY(report);
        QStringList totals;
        // Keeps only the subtotal and total lines, each flattened to its cells joined by "|". In
        // every total the net is the amount less the recoveries: 724.38 − 80.00 = 644.38, and for
        // the grand total 1479.51 − 430.00 = 1049.51.
        for (const ui::ReportLine &line : report->content().lines)
            if (line.kind == ui::ReportLine::Kind::Subtotal || line.kind == ui::ReportLine::Kind::Total)
                totals << line.cells.join(u'|');
        QCOMPARE(totals,
                 (QStringList{"Total||||||14.8|724.38|80.00|644.38|", "Total||||||4.5|157.63|300.00|-142.38|",
                              "Total||||||8.5|447.50|50.00|397.50|", "Total||||||0.0|0.00|0.00|0.00|",
                              "Total||||||3.0|150.01|0.00|150.01|", "Grand Total||||||30.8|1479.51|430.00|1049.51|"}));
        const QString pdf = sandbox_->path(QStringLiteral("AQUDANCE.pdf"));
        QVERIFY(report->exportPdf(pdf));
        harness::keepForReader(pdf);
        const QString text = harness::pdfText(pdf);
        // The " +" patterns accept any run of spaces, since text extracted from the PDF keeps the
        // columns apart by varying widths.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Rec +Net Amt +Signature"))), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Total +14\\.8 +724\\.38 +80\\.00 +644\\.38"))),
                 qPrintable(text));
    }

    // The controls stay on the form but hidden. optAM stays checked, and the window title is the
    // screen's registered name.
    void crystalFrameKeepsItsHiddenControls()
    {
        QWidget *screen = open("RPT_AQUDANCE");
        for (const char *name :
             {"txtProducerNoFrom", "txtProducerNoTo", "Frame1", "optAM", "dtpFromDate", "Command10", "Command5"})
            QVERIFY2(!child<QWidget>(screen, name)->isVisible(), name);
        QVERIFY(child<QRadioButton>(screen, "optAM")->isChecked());
        QCOMPARE(screen->windowTitle(), QStringLiteral("RPT_AQUDANCE"));
    }

    void voterListOfTheDayBook()
    {
        QWidget *screen = open("VOTER_LIST_REPORT_NEW");
        // After the pickers are set, txtdate must show the From date as day/month/year.
        child<QDateEdit>(screen, "DTPicker1")->setDate(month::kFrom);
        child<QDateEdit>(screen, "DTPicker2")->setDate(month::kTo);
        QCOMPARE(child<QLineEdit>(screen, "txtdate")->text(), QStringLiteral("01/03/2024"));
        auto *grid = child<ui::Grid>(screen, "flgEntryGrid");
        QVERIFY(!grid->isVisible());
        // Non-members only, on the receipts' member flag.
        QTest::mouseClick(child<QRadioButton>(screen, "s"), Qt::LeftButton);
        click(screen, "cmdview");
        // The View is pressed twice: the grid still shows one row, while the list keeps both sets
        // of head lines, eight lines in all.
        click(screen, "cmdview");
        QVERIFY(grid->isVisible());
        QCOMPARE(gridRows(grid), QStringList{QStringLiteral("1|2|SITA DEVI|FEMALE|OC|2|4.5")});
        // Each View adds its four head lines to the list.
        QCOMPARE(listLines(screen).size(), 8);
        QCOMPARE(listLines(screen).first(), QStringLiteral("\tFrom 01/03/2024 To 31/03/2024"));

        // Leaving the days box leads to the litres box.
        child<QLineEdit>(screen, "Text3")->setFocus();
        // The focus request for the picker is redirected, and Text4 takes focus instead.
        child<QDateEdit>(screen, "DTPicker1")->setFocus();
        QCOMPARE(screen->focusWidget()->objectName(), QStringLiteral("Text4"));

        // With the days box empty, Print is refused with the single message "Enter Days".
        child<QLineEdit>(screen, "Text3")->clear();
        click(screen, "cmdprint");
        QCOMPARE(sandbox_->messageTexts(), QStringList{QStringLiteral("Enter Days")});
    }

    // View lists the members into the list and sets Text3 to "0". Option "t" followed by Command1
    // prints the list that is compared with producers_print_all_by_doj.txt.
    void producersListViewAndPrint()
    {
        QWidget *screen = open("PRODUCERS_LIST_REPORT_NEW");
        click(screen, "cmdview");
        QVERIFY(month::matchesGolden(listLines(screen), "producers_view_members.txt"));
        QCOMPARE(child<QLineEdit>(screen, "Text3")->text(), QStringLiteral("0"));
        QTest::mouseClick(child<QRadioButton>(screen, "t"), Qt::LeftButton);
        click(screen, "Command1");
        QVERIFY(month::matchesGolden(reportFileLines(), "producers_print_all_by_doj.txt"));
    }
};

// Creates the application and runs the slots. initTestCase runs once, and init and cleanup run
// around each test and each data row.
QTEST_MAIN(RegisterScreensTest)
#include "tst_register_screens.moc"
