// The bonus screens of the legacy day book DAIRY driven as the operator does: the figure
// check gives each screen's message, the views leave one bonus row per producer in the
// grid under the six heading lines, the statement and the acquittance list go to the
// report text file with their totals from the whole selection, and a failed view shows
// its error and nothing of the view before it.

#include "../statements/fortnight_society.h"
#include "bonus/bonus_screen.h"
#include "bonus/register_bonus.h"
#include "bonus_probe.h"
#include "bonus_society.h"
#include "legacy_dairy.h"
#include "sandbox.h"
#include "services/app_state.h"
#include "services/database.h"
#include "services/program_folder.h"
#include "services/report_file.h"
#include "services/sql.h"
#include "ui/grid.h"
#include "ui/screen_registry.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace bonus;
using namespace bonus_probe;
using fortnight::matchesGolden;

namespace {

// Drives the legacy day book bonus screens (BonusScreen opened on DayBook::Legacy) through their
// widgets, found by object name, and checks view text, report file lines and recorded messages
// against expected values and golden files. Each test gets a fresh sandbox from init: opened
// databases, the society and legacy dairy data, "Normal" printer mode and an executable report
// script that only exits 0; cleanup throws all of it away. The screen helper sets the period, milk
// kind and figure without showing the window, and the tests then click buttons and read what the
// screen and the report file hold. viewLines puts list and grid text in one list, so a single
// comparison covers both.
QStringList viewLines(QWidget *screen)
{
    // List text comes first, then grid text, so two results compare equal only if the heading
    // lines and the producer rows both match.
    return listLines(screen) + gridLines(screen);
}

} // namespace

// Each slot runs between init and cleanup, so every test starts from the same data and an empty
// message record.
class OldDataBonusTest : public QObject {
    Q_OBJECT

    std::unique_ptr<harness::Sandbox> sandbox_;

    // The returned screen is never shown; buttons are clicked on the hidden widget. The period is
    // always bonus_society's kFrom to kTo, and kind is the object name of the radio button to
    // check.
    std::unique_ptr<BonusScreen> screen(Basis basis, const char *kind, const QString &figure)
    {
        auto s = std::make_unique<BonusScreen>(basis, DayBook::Legacy);
        child<QDateEdit>(s.get(), "DTPicker1")->setDate(bonus_society::kFrom);
        child<QDateEdit>(s.get(), "DTPicker2")->setDate(bonus_society::kTo);
        child<QRadioButton>(s.get(), kind)->setChecked(true);
        child<QLineEdit>(s.get(), "txtRs")->setText(figure);
        return s;
    }

private slots:
    void init()
    {
        sandbox_ = std::make_unique<harness::Sandbox>();
        // The exports land in the sandbox, not in the system's temporary space.
        sandbox_->keepTemporaryFilesInside();
        sandbox_->openDatabases();
        // The current day book holds receipts too: the old-data screens leave them alone.
        bonus_society::build();
        legacy_dairy::build();
        // Every test prints in "Normal" mode, so the golden files hold that layout.
        services::appState().printerMode = QStringLiteral("Normal");
        // The script exits 0 and does nothing else, so a print succeeds while the report text
        // stays in the report file for the test to read.
        harness::writeFile(services::reportScriptPath(), "#!/bin/sh\nexit 0\n");
        // Without the owner execute bit the script could not be run as a program.
        QFile::setPermissions(services::reportScriptPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Dropping the sandbox after each test means the next init builds its data again from nothing.
    void cleanup() { sandbox_.reset(); }

    // One row per basis: the registry name, the window caption, the title in Label5 and the label
    // in front of the figure box.
    void screensAsOpened_data()
    {
        QTest::addColumn<int>("basis");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("figureLabel");
        QTest::newRow("litres") << int(Basis::PerLitre) << "BONUS_CALCULATION_REPORT_BY_LITERS"
                                << "BONUS CALCULATION REPORT (ON LITERS BASIS)"
                                << "BONUS CALCULATION REPORT (Rs / Liter) ."
                                << "Rs Per Liter";
        QTest::newRow("percentage") << int(Basis::Percentage) << "BONUS_CALCULATION_REPORT_BY_PERCENTAGE"
                                    << "BONUS CALCULATION REPORT ON (% BASIS)"
                                    << "BONUS CALCULATION REPORT (% Basis)"
                                    << "% Value";
        QTest::newRow("fortnights") << int(Basis::Fortnights) << "BONUS_CALCULATION_REPORT_BY_MONTHS"
                                    << "BONUS CALCULATION REPORT (TOTAL AMT / FN's)"
                                    << "BONUS CALCULATION REPORT ."
                                    << "No Of FN's";
    }
    void screensAsOpened()
    {
        QFETCH(int, basis);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QString, figureLabel);
        // The screens are registered before showScreen, so the lookup by name can find them.
        registerBonusScreens();
        QWidget *s = ui::showScreen(name);
        QVERIFY(s);
        QCOMPARE(s->objectName(), name);
        QCOMPARE(s->windowTitle(), caption);
        QCOMPARE(child<QLabel>(s, "Label5")->text(), title);
        QCOMPARE(child<QLabel>(s, "Label3")->text(), figureLabel);
        QVERIFY(child<QRadioButton>(s, "optBuffalo")->isChecked());
        QCOMPARE(child<QRadioButton>(s, "optBuffaloAndCow")->text(), QStringLiteral("Buffalo And Cow"));
        // Neither a bank box nor a total litres box exists on these screens.
        QVERIFY(!s->findChild<QWidget *>(QStringLiteral("cmbBankName")));
        QVERIFY(!s->findChild<QWidget *>(QStringLiteral("txtTotalLtrs")));
        QVERIFY(!child<QPushButton>(s, "cmdExit")->isVisible());
        QCOMPARE(child<QPushButton>(s, "Command1")->text(), QStringLiteral("Print Aquadance"));
        // The first grid line is the heading row, present before any view is made.
        QCOMPARE(gridLines(s).first(), QStringLiteral("S No\tPr No\tProducer Name\tLtrs\tAmount\tBonus\tMilk"));
        // The figure is whole on every basis: a decimal point cannot be typed.
        auto *txtRs = child<QLineEdit>(s, "txtRs");
        // Digits and brackets are kept while the dot is dropped, so "(1.5)" becomes "(15)".
        QTest::keyClicks(txtRs, "(1.5)");
        QCOMPARE(txtRs->text(), QStringLiteral("(15)"));
        Q_UNUSED(basis);
        s->close();
        delete s;
    }

    // Each row pairs a bad figure with the button that must refuse it and that basis's message;
    // view, print and acquittance all run the same check.
    void figureCheck_data()
    {
        QTest::addColumn<int>("basis");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("litres, empty, view") << int(Basis::PerLitre) << ""
                                             << "cmdview"
                                             << "Enter Rs Per Liter";
        QTest::newRow("litres, 0, print") << int(Basis::PerLitre) << "0"
                                          << "cmdprint"
                                          << "Enter Rs Per Liter";
        QTest::newRow("percentage, 00, acquittance") << int(Basis::Percentage) << "00"
                                                     << "Command1"
                                                     << "Enter %";
        QTest::newRow("fortnights, 0, view") << int(Basis::Fortnights) << "0"
                                             << "cmdview"
                                             << "Enter No Of Months";
        // A figure that reads as 0 would divide by nothing: refused like "0".
        QTest::newRow("fortnights, 00, print") << int(Basis::Fortnights) << "00"
                                               << "cmdprint"
                                               << "Enter No Of Months";
        // A lone bracket holds no digit and is refused like "0".
        QTest::newRow("fortnights, (, view") << int(Basis::Fortnights) << "("
                                             << "cmdview"
                                             << "Enter No Of Months";
    }
    // A good view with figure 2 comes first, so the test can show that the refused action left the
    // earlier view as it was.
    void figureCheck()
    {
        QFETCH(int, basis);
        QFETCH(QString, figure);
        QFETCH(QString, button);
        QFETCH(QString, message);
        auto s = screen(Basis(basis), "optBuffaloAndCow", QStringLiteral("2"));
        click(s.get(), "cmdview");
        const QStringList before = viewLines(s.get());
        // The good view raised no message, so the one message expected later can only come from
        // the figure check.
        QVERIFY(sandbox_->messages.isEmpty());
        child<QLineEdit>(s.get(), "txtRs")->setText(figure);
        click(s.get(), qPrintable(button));
        QCOMPARE(sandbox_->messageTexts(), QStringList{message});
        QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::Critical);
        // The screen still shows the earlier view in full after the refusal.
        QCOMPARE(viewLines(s.get()), before);
        // An empty report file shows that nothing was printed.
        QVERIFY(services::readReportBytes().isEmpty());
    }

    void litresScreen()
    {
        auto s = screen(Basis::PerLitre, "optBuffaloAndCow", QStringLiteral("2"));
        click(s.get(), "cmdview");
        QVERIFY(matchesGolden(viewLines(s.get()), "old_litres_view_both.txt"));
        screenshot(s.get(), "bonus_old_data_litres_view");
        click(s.get(), "cmdprint");
        QVERIFY(matchesGolden(reportFileLines(), "old_litres_statement_both.txt"));
        // The kind is changed without viewing again, and the acquittance is expected to list only
        // buffalo, so it uses the kind checked when the button is clicked.
        child<QRadioButton>(s.get(), "optBuffalo")->setChecked(true);
        click(s.get(), "Command1");
        QVERIFY(matchesGolden(reportFileLines(), "old_litres_acquittance_buffalo.txt"));
        QVERIFY(sandbox_->messages.isEmpty());
    }

    void percentageScreen()
    {
        auto s = screen(Basis::Percentage, "optCow", QStringLiteral("3"));
        click(s.get(), "cmdview");
        QVERIFY(matchesGolden(viewLines(s.get()), "old_percentage_view_cow.txt"));
        click(s.get(), "cmdprint");
        QVERIFY(matchesGolden(reportFileLines(), "old_percentage_statement_cow.txt"));
        QVERIFY(sandbox_->messages.isEmpty());
    }

    // On the fortnight screen the view of both kinds leaves out the rows of 0 litres: a
    // producer who has nothing else gets no grid row, but a line in the prints.
    void fortnightScreen()
    {
        // With 24 the fortnight bonus divides each producer's amount by 24.
        auto s = screen(Basis::Fortnights, "optBuffaloAndCow", QStringLiteral("24"));
        click(s.get(), "cmdview");
        QVERIFY(matchesGolden(viewLines(s.get()), "old_fortnights_view_both.txt"));
        // GANGA is the producer with 0 litres: no grid row, yet the statement below has a line for
        // them.
        QVERIFY(!gridLines(s.get()).join(u'\n').contains(QStringLiteral("GANGA")));
        click(s.get(), "cmdprint");
        QVERIFY(matchesGolden(reportFileLines(), "old_fortnights_statement_both.txt"));
        QVERIFY(reportFileLines().join(u'\n').contains(QStringLiteral("GANGA")));
        click(s.get(), "Command1");
        QVERIFY(matchesGolden(reportFileLines(), "old_fortnights_acquittance_both.txt"));
        QVERIFY(sandbox_->messages.isEmpty());
    }

    void emptyPeriod()
    {
        auto s = screen(Basis::PerLitre, "optBuffalo", QStringLiteral("1"));
        // The period is moved off the society's dates, and the view is expected to find no receipt
        // in it.
        child<QDateEdit>(s.get(), "DTPicker1")->setDate(QDate(2023, 1, 1));
        child<QDateEdit>(s.get(), "DTPicker2")->setDate(QDate(2023, 1, 15));
        click(s.get(), "cmdview");
        // Six list lines stay even when there is nothing to show.
        QCOMPARE(listLines(s.get()).size(), 6);
        // The grid keeps its heading and one row made only of tabs, its cells empty.
        QCOMPARE(gridLines(s.get()).size(), 2);
        QCOMPARE(QString(gridLines(s.get()).at(1)).remove(u'\t'), QString());
        click(s.get(), "cmdprint");
        const QStringList lines = reportFileLines();
        // The heading, one rule, the totals of nothing and the closing rule.
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines.at(6), QString(78, u'-'));
        // The totals line has four empty cells before litres, amount and bonus, all 0.
        QCOMPARE(lines.at(7), QStringLiteral("Total :\t\t\t\t0\t0\t0"));
        QCOMPARE(lines.at(8), QString(78, u'-'));
    }

    // A view that cannot be made says why and shows nothing of the view before it.
    void failedViewHidesTheLastOne()
    {
        auto s = screen(Basis::Percentage, "optBuffalo", QStringLiteral("2"));
        click(s.get(), "cmdview");
        // More than two grid lines means the first view found rows, so the later emptiness comes
        // from the failure.
        QVERIFY(gridLines(s.get()).size() > 2);
        // Renaming the legacy table makes the next view's query fail.
        services::runSql(services::mainDb(), QStringLiteral("ALTER TABLE DAIRY RENAME TO DAIRY_AWAY"));
        click(s.get(), "cmdview");
        QCOMPARE(sandbox_->messages.size(), 1);
        QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::Critical);
        // The message names the missing table.
        QVERIFY(sandbox_->messages.first().text.contains(QStringLiteral("DAIRY")));
        // The list is emptied and the grid goes back to its heading and one empty row.
        QCOMPARE(listLines(s.get()), QStringList());
        QCOMPARE(gridLines(s.get()).size(), 2);
        QCOMPARE(QString(gridLines(s.get()).at(1)).remove(u'\t'), QString());
    }

    void exportCopiesTheGrid()
    {
        auto s = screen(Basis::PerLitre, "optBuffalo", QStringLiteral("1"));
        click(s.get(), "cmdview");
        // One exported file is expected to be opened.
        const QStringList opened = exported(s.get(), "cmdExport");
        QCOMPARE(opened.size(), 1);
        const QString sheet = QString::fromUtf8(unzipped(opened.first(), "xl/worksheets/sheet1.xml"));
        // The sheet has no <cols> element, so it sets no column widths.
        QVERIFY(!sheet.contains(QStringLiteral("<cols>")));
    }
};

// QTEST_MAIN makes the application and runs every private slot; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(OldDataBonusTest)
#include "tst_old_data_bonus.moc"
