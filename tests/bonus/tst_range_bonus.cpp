// The bonus screens of a producer range driven as the operator does, and their figures:
// whole numbers with halves to the even neighbour, the bonus from the rounded litres or
// amount, one producer bonus row per producer in the grid, the statement and the
// acquittance register with their totals over the whole ranges, active receipts only on
// the current day book, and a failed run that shows its error and hides the last one.

#include "../statements/fortnight_society.h"
#include "bonus/range_bonus.h"
#include "bonus/range_bonus_screen.h"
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
#include "store/rows.h"
#include "ui/grid.h"
#include "ui/screen_registry.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace bonus;
using namespace bonus_probe;
using fortnight::matchesGolden;

// Tests the producer range bonus screens (RangeBonusScreen) through their widgets, and
// rangeProducers and rangeStatementLines directly, checking rounding, totals, field checks, focus
// moves, grid, export and the report file. Unlike the legacy test, init does not build the legacy
// dairy data; only the tests that read DAIRY build it, or add single rows through dairy. The
// per-litre and percentage rows in producerFigures come from legacy DAIRY rows, while the
// fortnight rows there come from receipts in the current day book. These two declarations let
// Basis and Kind be used as QTest data column types.
Q_DECLARE_METATYPE(bonus::Basis)
Q_DECLARE_METATYPE(bonus::Kind)

namespace {

// Adds a PRODUCERS row joining a producer number to a name, for the screens to show.
void producer(double pno, const char *name)
{
    store::insertRow(services::mainDb(), QStringLiteral("PRODUCERS"), {{"pno", pno}, {"pname", QLatin1String(name)}});
}

// Adds one legacy day book row with the date, producer, milk kind, litres and amount; the other
// two fields are always "" and "A".
void dairy(const char *date, double pno, const char *tmilk, double liters, double amount)
{
    legacy_dairy::row({date, pno, "", "A", tmilk, liters, amount});
}

// Joins litres, amount and bonus with slashes; whole doubles print without a decimal part, so a
// row reads like "100/1/100".
QString figuresText(const RangeFigures &f)
{
    return QStringLiteral("%1/%2/%3").arg(f.ltrs).arg(f.amount).arg(f.bonus);
}

} // namespace

class RangeBonusTest : public QObject {
    Q_OBJECT

    std::unique_ptr<harness::Sandbox> sandbox_;

    // By default the range runs from "0" to "99999"; first and last go into the producer boxes as
    // text, and kind is the object name of the radio button to check.
    std::unique_ptr<RangeBonusScreen> screen(Basis basis, const char *kind, const QString &figure,
                                             const char *first = "0", const char *last = "99999")
    {
        auto s = std::make_unique<RangeBonusScreen>(basis);
        child<QDateEdit>(s.get(), "dtpFromDateConsolidated")->setDate(bonus_society::kFrom);
        child<QDateEdit>(s.get(), "dtpToDateConsolidated")->setDate(bonus_society::kTo);
        child<QLineEdit>(s.get(), "txtProducerNoFrom")->setText(QLatin1String(first));
        child<QLineEdit>(s.get(), "txtProducerNoTo")->setText(QLatin1String(last));
        child<QRadioButton>(s.get(), kind)->setChecked(true);
        child<QLineEdit>(s.get(), "txtRs")->setText(figure);
        return s;
    }

    RangeRequest request(Kind kind, const QString &figure) const
    {
        return {bonus_society::kFrom, bonus_society::kTo, QStringLiteral("0"), QStringLiteral("99999"), kind, figure};
    }

private slots:
    void init()
    {
        sandbox_ = std::make_unique<harness::Sandbox>();
        // The exports land in the sandbox, not in the system's temporary space.
        sandbox_->keepTemporaryFilesInside();
        sandbox_->openDatabases();
        bonus_society::build();
        // Every test prints in "Normal" mode, so the golden files hold that layout.
        services::appState().printerMode = QStringLiteral("Normal");
        // The script exits 0 and does nothing else, so a print succeeds while the report text
        // stays in the report file for the test to read.
        harness::writeFile(services::reportScriptPath(), "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(services::reportScriptPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Dropping the sandbox after each test means the next init builds its data again from nothing.
    void cleanup() { sandbox_.reset(); }

    // Whole figures, halves to the even neighbour, the bonus from the rounded figures.
    void producerFigures_data()
    {
        QTest::addColumn<Basis>("basis");
        QTest::addColumn<double>("liters");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("expected");
        // 100.5 is a half between 100 and 101, so it goes to the even 100; 101.5 goes to 102.
        QTest::newRow("100.5 litres count 100") << Basis::PerLitre << 100.5 << 1.0 << "1"
                                                << "100/1/100";
        QTest::newRow("101.5 litres count 102") << Basis::PerLitre << 101.5 << 1.0 << "1"
                                                << "102/1/102";
        // 25 × 0.5 = 12.5 goes to 12; in the next row 10.6 litres round to 11 first, then 11 × 1.5
        // = 16.5 goes to 16.
        QTest::newRow("25 litres at 0.5") << Basis::PerLitre << 25.0 << 1.0 << "0.5"
                                          << "25/1/12";
        QTest::newRow("10.6 litres at 1.5") << Basis::PerLitre << 10.6 << 1.0 << "1.5"
                                            << "11/1/16";
        // 2 % of 125 is 2.5, which goes to 2; 2 % of 175 is 3.5, which goes to 4.
        QTest::newRow("2 % of 125") << Basis::Percentage << 1.0 << 125.0 << "2"
                                    << "1/125/2";
        QTest::newRow("2 % of 175") << Basis::Percentage << 1.0 << 175.0 << "2"
                                    << "1/175/4";
        // 25 / 2 = 12.5 goes to 12; 27 / 2 = 13.5 goes to 14.
        QTest::newRow("25 over 2 fortnights") << Basis::Fortnights << 1.0 << 25.0 << "2"
                                              << "1/25/12";
        QTest::newRow("27 over 2 fortnights") << Basis::Fortnights << 1.0 << 27.0 << "2"
                                              << "1/27/14";
    }
    void producerFigures()
    {
        QFETCH(Basis, basis);
        QFETCH(double, liters);
        QFETCH(double, amount);
        QFETCH(QString, figure);
        QFETCH(QString, expected);
        // The fortnight basis reads the current day book, so its row is a receipt; the other bases
        // read a legacy DAIRY row.
        if (basis == Basis::Fortnights)
            bonus_society::receipt({QDate(2024, 3, 10), 9, "RAJU", "B", liters, amount});
        else
            dairy("2024-03-10", 9, "B", liters, amount);
        // The range is producer 9 alone, buffalo only, so exactly one producer should come back.
        const QList<RangeProducer> found =
            rangeProducers(services::mainDb(), basis,
                           {bonus_society::kFrom, bonus_society::kTo, QStringLiteral("9"), QStringLiteral("9"),
                            Kind::Buffalo, figure});
        QCOMPARE(found.size(), 1);
        // The name does not come from the receipt's "RAJU": the placeholder name is expected.
        QCOMPARE(found.first().name, QStringLiteral("NA............."));
        QCOMPARE(figuresText(found.first().buffalo), expected);
        // With no cow figures the total equals the buffalo figures.
        QCOMPARE(figuresText(found.first().total()), expected);
        QCOMPARE(figuresText(found.first().cow), QStringLiteral("0/0/0"));
    }

    // Two producers of 3 litres at 0.5: each line 2 (1.5 goes to 2), the totals 6 and 3.
    void totalsComeFromTheWholeRange()
    {
        dairy("2024-03-02", 11, "B", 3, 90);
        dairy("2024-03-03", 12, "B", 3, 90);
        const QStringList lines = rangeStatementLines(services::mainDb(), Basis::PerLitre,
                                                      {bonus_society::kFrom, bonus_society::kTo, QStringLiteral("10"),
                                                       QStringLiteral("12"), Kind::Buffalo, QStringLiteral("0.5")});
        QCOMPARE(lines.at(7), QStringLiteral("1\t11\tNA.............\t3\t90\t2"));
        QCOMPARE(lines.at(8), QStringLiteral("2\t12\tNA.............\t3\t90\t2"));
        // The total bonus is 6 × 0.5 = 3, worked from the summed litres, not the 2 + 2 = 4 of the
        // printed lines.
        QCOMPARE(lines.at(10), QStringLiteral("Total Ltrs & Amount    :\t\t6\t180\t3"));
    }

    // Each row breaks one check, naming the button that runs it, the message expected and the box
    // that must take focus after the message.
    void checks_data()
    {
        QTest::addColumn<Basis>("basis");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no first producer") << Basis::PerLitre << "Command1"
                                           << ""
                                           << "9"
                                           << "1"
                                           << "Enter Producer No From"
                                           << "txtProducerNoFrom";
        QTest::newRow("no last producer") << Basis::Percentage << "Command4"
                                          << "1"
                                          << ""
                                          << "1"
                                          << "Enter Producer No To"
                                          << "txtProducerNoTo";
        // "20" and "3" are compared as numbers: as text "20" would come before "3" and pass.
        QTest::newRow("20 to 3") << Basis::Fortnights << "Command2"
                                 << "20"
                                 << "3"
                                 << "1"
                                 << "Producer No From Must Be Lesser Than Producer No To"
                                 << "txtProducerNoFrom";
        QTest::newRow("no figure, litres") << Basis::PerLitre << "Command1"
                                           << "10"
                                           << "10"
                                           << ""
                                           << "Enter Rs Per Liter"
                                           << "txtRs";
        QTest::newRow("no figure, percentage") << Basis::Percentage << "Command2"
                                               << "1"
                                               << "9"
                                               << ""
                                               << "Enter % Value"
                                               << "txtRs";
        // A figure that reads as 0 would pay nothing or divide by nothing: refused too.
        QTest::newRow("figure 0, fortnights") << Basis::Fortnights << "Command1"
                                              << "1"
                                              << "9"
                                              << "0"
                                              << "Enter No Of FN's"
                                              << "txtRs";
        // A figure with a stray bracket is refused like an empty one.
        QTest::newRow("figure (5, litres") << Basis::PerLitre << "Command4"
                                           << "1"
                                           << "9"
                                           << "(5"
                                           << "Enter Rs Per Liter"
                                           << "txtRs";
    }
    void checks()
    {
        QFETCH(Basis, basis);
        QFETCH(QString, button);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, figure);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // The figure goes in through the screen helper; the producer boxes are then overwritten
        // with the row's values.
        auto s = screen(basis, "optBuffalo", figure);
        child<QLineEdit>(s.get(), "txtProducerNoFrom")->setText(first);
        child<QLineEdit>(s.get(), "txtProducerNoTo")->setText(last);
        // The window is shown and made active so that the focus after the message can be read from
        // QApplication.
        s->show();
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.get()));
        click(s.get(), qPrintable(button));
        QCOMPARE(sandbox_->messageTexts(), QStringList{message});
        QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::Critical);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QVERIFY(services::readReportBytes().isEmpty());
        // A refused run leaves the grid hidden and writes no report.
        QVERIFY(!child<ui::Grid>(s.get(), "flgEntryGrid")->isVisible());
    }

    void dateCheckEmptiesTheList()
    {
        auto s = screen(Basis::PerLitre, "optBuffalo", QStringLiteral("1"));
        // A hand-added item shows that the date check clears whatever the list held.
        child<QListWidget>(s.get(), "List1")->addItem(QStringLiteral("kept?"));
        // The From date is one day after the To date.
        child<QDateEdit>(s.get(), "dtpFromDateConsolidated")->setDate(bonus_society::kTo.addDays(1));
        click(s.get(), "Command4");
        QCOMPARE(sandbox_->messageTexts(), QStringList{QStringLiteral("Invalid From Or To Dates")});
        QCOMPARE(child<QListWidget>(s.get(), "List1")->count(), 0);
        QVERIFY(services::readReportBytes().isEmpty());
    }

    // The names, caption and figure label come from rangeTexts, so each screen is checked against
    // the same table it was registered with.
    void screensAsOpened()
    {
        registerBonusScreens();
        for (const Basis basis : {Basis::PerLitre, Basis::Percentage, Basis::Fortnights}) {
            const RangeTexts &texts = rangeTexts(basis);
            QWidget *s = ui::showScreen(QLatin1String(texts.screenName));
            QVERIFY(s);
            QCOMPARE(s->windowTitle(), QLatin1String(texts.caption));
            QCOMPARE(child<QLabel>(s, "Label2")->text(), QLatin1String(texts.figureLabel));
            QVERIFY(child<QRadioButton>(s, "optBuffalo")->isChecked());
            // On opening, the list is shown while the grid and the export button stay hidden.
            QVERIFY(!child<ui::Grid>(s, "flgEntryGrid")->isVisible());
            QVERIFY(!child<QPushButton>(s, "cmdExport")->isVisible());
            QVERIFY(child<QListWidget>(s, "List1")->isVisible());
            // The heading has twelve columns: serial, producer number and name, then litres,
            // amount and bonus for buffalo, cow and total.
            QCOMPARE(gridLines(s).first(), QStringLiteral("S No\tPr No\tProducer Name\tB Ltrs\tB Amt\tB Bon\tC "
                                                          "Ltrs\tC Amt\tC Bon\tT Ltrs\tT Amt\tT Bon"));
            s->close();
            delete s;
        }
    }

    // Enter walks the pickers and the producer boxes on to the milk kind; Left arrow in
    // "Pr To" goes back to "Pr From".
    void enterMovesThroughTheFields()
    {
        // The figure box is left empty; the walk never reaches it.
        auto s = screen(Basis::Percentage, "optBuffalo", QString());
        s->show();
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.get()));
        const char *walk[] = {"dtpFromDateConsolidated", "dtpToDateConsolidated", "txtProducerNoFrom",
                              "txtProducerNoTo", "optBuffalo"};
        child<QWidget>(s.get(), walk[0])->setFocus();
        // Each Return moves the focus from walk[i-1] to walk[i], ending on the buffalo radio
        // button.
        for (int i = 1; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(walk[i]));
        }
        child<QWidget>(s.get(), "txtProducerNoTo")->setFocus();
        // Left arrow in "Pr To" moves back to "Pr From" even after the walk went past it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtProducerNoFrom"));
        // The box selects its text on entering; it takes digits and brackets only.
        QTest::keyClicks(QApplication::focusWidget(), "1a2.(3)");
        QCOMPARE(child<QLineEdit>(s.get(), "txtProducerNoFrom")->text(), QStringLiteral("12(3)"));
    }

    void litresScreen()
    {
        legacy_dairy::build();
        // Producers 0 to 3 are named, one of them with an apostrophe, and the run covers producers
        // 0 to 7.
        producer(0, "NAGAMMA");
        producer(1, "RAMA KRISHNA REDDY");
        producer(2, "SITA DEVI");
        producer(3, "O'BRIEN GOPAL");
        // Unlike the legacy screens, this figure carries a decimal part.
        auto s = screen(Basis::PerLitre, "optBuffaloAndCow", QStringLiteral("2.50"), "0", "7");
        s->show();
        click(s.get(), "Command1");
        QVERIFY(sandbox_->messages.isEmpty());
        QVERIFY(child<ui::Grid>(s.get(), "flgEntryGrid")->isVisible());
        QVERIFY(child<QPushButton>(s.get(), "cmdExport")->isEnabled());
        QVERIFY(matchesGolden(gridLines(s.get()), "range_litres_view_both.txt"));
        screenshot(s.get(), "bonus_range_litres_view");
        click(s.get(), "Command4");
        QVERIFY(matchesGolden(reportFileLines(), "range_litres_statement_both.txt"));
        click(s.get(), "Command2");
        QVERIFY(matchesGolden(reportFileLines(), "range_litres_acquittance_both.txt"));
        // A one-kind run shows six columns again.
        child<QRadioButton>(s.get(), "optBuffalo")->setChecked(true);
        click(s.get(), "Command1");
        // After the twelve-column run with both kinds, a buffalo-only run has six columns.
        QCOMPARE(child<ui::Grid>(s.get(), "flgEntryGrid")->cols(), 6);
        QVERIFY(matchesGolden(gridLines(s.get()), "range_litres_view_buffalo.txt"));
        click(s.get(), "Command4");
        QVERIFY(matchesGolden(reportFileLines(), "range_litres_statement_buffalo.txt"));
        click(s.get(), "Command2");
        QVERIFY(matchesGolden(reportFileLines(), "range_litres_acquittance_buffalo.txt"));
        QVERIFY(sandbox_->messages.isEmpty());
    }

    void percentageScreenOnCow()
    {
        legacy_dairy::build();
        // Only cow receipts count, at 3 %.
        auto s = screen(Basis::Percentage, "optCow", QStringLiteral("3"));
        click(s.get(), "Command1");
        QVERIFY(matchesGolden(gridLines(s.get()), "range_percentage_view_cow.txt"));
        click(s.get(), "Command4");
        QVERIFY(matchesGolden(reportFileLines(), "range_percentage_statement_cow.txt"));
    }

    // The fortnight basis reads the current day book, where a deleted receipt earns nothing.
    void fortnightScreenCountsActiveReceipts()
    {
        // Producer 1 alone, over 2 fortnights.
        auto s = screen(Basis::Fortnights, "optBuffalo", QStringLiteral("2"), "1", "1");
        click(s.get(), "Command1");
        // The amount 499 over 2 fortnights is 249.5, which goes to the even 250.
        QCOMPARE(gridLines(s.get()).value(1), QStringLiteral("1\t1\tNA.............\t10\t499\t250"));
        QCOMPARE(gridLines(s.get()).size(), 2);
        click(s.get(), "Command4");
        QVERIFY(matchesGolden(reportFileLines(), "range_fortnights_statement_buffalo.txt"));
        // Kind and range change without running again, and the acquittance golden is for both
        // kinds, so Command2 reads the boxes when it is clicked.
        child<QRadioButton>(s.get(), "optBuffaloAndCow")->setChecked(true);
        child<QLineEdit>(s.get(), "txtProducerNoTo")->setText(QStringLiteral("99999"));
        click(s.get(), "Command2");
        QVERIFY(matchesGolden(reportFileLines(), "range_fortnights_acquittance_both.txt"));
        QVERIFY(sandbox_->messages.isEmpty());
    }

    void emptyRangeShowsAnEmptyGrid()
    {
        // Without the legacy dairy data, no cow rows come back for the range.
        auto s = screen(Basis::PerLitre, "optCow", QStringLiteral("1"));
        s->show();
        click(s.get(), "Command1");
        // The grid holds only its heading and one other line.
        QCOMPARE(gridLines(s.get()).size(), 2);
        // The export button is still shown after a run that found nothing.
        QVERIFY(child<QPushButton>(s.get(), "cmdExport")->isVisible());
        click(s.get(), "Command4");
        const QStringList lines = reportFileLines();
        QCOMPARE(lines.at(8), QStringLiteral("Total Ltrs & Amount    :\t\t0\t0\t0"));
        // The statement ends with the signature line.
        QCOMPARE(lines.last(), QStringLiteral("Paid Secretary\t\t\tPresident\t\t\tSupervisor"));
    }

    // A run that fails says why and hides the grid of the run before it.
    void failedRunHidesTheLastOne()
    {
        legacy_dairy::build();
        auto s = screen(Basis::PerLitre, "optBuffalo", QStringLiteral("1"));
        s->show();
        click(s.get(), "Command1");
        QVERIFY(child<ui::Grid>(s.get(), "flgEntryGrid")->isVisible());
        // Renaming the legacy table makes the next run's query fail.
        services::runSql(services::mainDb(), QStringLiteral("ALTER TABLE DAIRY RENAME TO DAIRY_AWAY"));
        click(s.get(), "Command1");
        QCOMPARE(sandbox_->messages.size(), 1);
        QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::Critical);
        QVERIFY(sandbox_->messages.first().text.contains(QStringLiteral("DAIRY")));
        // The failed run hides both the grid and the export button of the run before it.
        QVERIFY(!child<ui::Grid>(s.get(), "flgEntryGrid")->isVisible());
        QVERIFY(!child<QPushButton>(s.get(), "cmdExport")->isVisible());
    }

    void exportCopiesTheGrid()
    {
        legacy_dairy::build();
        auto s = screen(Basis::PerLitre, "optBuffaloAndCow", QStringLiteral("1"));
        click(s.get(), "Command1");
        const QStringList opened = exported(s.get(), "cmdExport");
        QCOMPARE(opened.size(), 1);
        const QString sheet = QString::fromUtf8(unzipped(opened.first(), "xl/worksheets/sheet1.xml"));
        // A cell named L2 exists, so the twelfth column of the both-kinds grid reaches the sheet.
        QVERIFY(sheet.contains(QStringLiteral("r=\"L2\"")));
    }
};

// QTEST_MAIN makes the application and runs every private slot; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(RangeBonusTest)
#include "tst_range_bonus.moc"
