// The excess rate report over one fortnight of a small society, line for line against
// golden files and figure by figure; its screen's checks.

#include "fortnight_society.h"
#include "sandbox.h"
#include "services/database.h"
#include "services/sql.h"
#include "statements/abstract_letter.h"
#include "statements/averages_letter.h"
#include "statements/excess_rate_report.h"
#include "statements/rate_verification.h"
#include "statements/register_statements.h"
#include "ui/screen_registry.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace statements;

namespace {

// Every helper and query here uses the sandbox's main database.
QSqlDatabase db()
{
    return services::mainDb();
}

// The previous fortnight, 16/02/2024 to 29/02/2024: buffalo and cow milk, a deleted
// receipt and sample sales.
void previousFortnight()
{
    // The 16/02 and 29/02 receipts lie inside the previous fortnight. The Deleted one on 20/02 and
    // the Active one on 15/02, which is before the 16th, should not count.
    fortnight::receipt({QDate(2024, 2, 16), "AM", 1, "B", 60.25, 7, 9, 3012.5});
    fortnight::receipt({QDate(2024, 2, 29), "PM", 2, "C", 40.25, 4, 8.5, 1408.75});
    fortnight::receipt({QDate(2024, 2, 20), "PM", 2, "C", 10, 4, 8.5, 350, "Deleted"});
    fortnight::receipt({QDate(2024, 2, 15), "PM", 2, "C", 10, 4, 8.5, 350});
    // Sample sales on 17/02 and 28/02 fall in the previous fortnight. The one on 01/03 falls in
    // the current one.
    services::runSql(db(), QStringLiteral(R"(
        INSERT INTO SAMPLE_SALES (receipt_date, milk_type, milk_session, ltrs, amount) VALUES ('2024-02-17', 'BUFFALO', 'AM', 1.25, 62.5), ('2024-02-28', 'COW', 'PM', 2, 70),
                                        ('2024-03-01', 'COW', 'AM', 9, 900))"));
}

AbstractLetterRequest letterRequest(bool withTransport)
{
    // Dereferencing the optional is valid because kFrom is a day 1. Two of the three texts are not
    // plain numbers, and the golden files record how the letter reads them.
    return {*statements::fortnightDates(fortnight::kFrom), "150", "75.5x", "(20", withTransport};
}

// The period is always the fixture fortnight. Only the milk type and the two rate texts vary.
ExcessRateRequest excessRequest(const QString &type, const QString &dairy, const QString &center)
{
    return {fortnight::kFrom, fortnight::kTo, type, dairy, center};
}

} // namespace

class LettersAndAuditsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<harness::Sandbox> sandbox_;

private slots:
    // Runs before each test slot. Screens are registered before any showScreen call, and the
    // databases are opened before fortnight::build writes to them. The clock is set to 10:00 on
    // the last day of the fortnight. Each test starts from a fresh society.
    void init()
    {
        statements::registerStatementScreens();
        sandbox_ = std::make_unique<harness::Sandbox>();
        sandbox_->openDatabases();
        sandbox_->setClock(QDateTime(fortnight::kTo, QTime(10, 0)));
        fortnight::build();
    }
    // Destroying the sandbox after each test discards what that test changed.
    void cleanup() { sandbox_.reset(); }

    void excessFigures_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("dairy");
        QTest::addColumn<double>("center");
        QTest::addColumn<double>("cAmt");
        QTest::addColumn<double>("dAmt");
        QTest::addColumn<double>("diffAmt");
        // The rows fit these rules: C Amt is the amount rounded to 2 places with ties to even
        // (558.875 → 558.88), D Amt is C Amt × dairy ÷ centre, and Diff Amt is C Amt − D Amt.
        QTest::newRow("equal rates: no difference") << 558.875 << 40.0 << 40.0 << 558.88 << 558.88 << 0.0;
        QTest::newRow("dairy above the centre: negative difference")
            << 300.0 << 44.0 << 40.0 << 300.0 << 330.0 << -30.0;
        // 60.125 ties down to 60.12. Then 60.12 × 38 ÷ 40 = 57.114, giving 57.11, and the
        // difference is 3.01.
        QTest::newRow("C Amt ties to even") << 60.125 << 38.0 << 40.0 << 60.12 << 57.11 << 3.01;
        // With a centre rate of 0 there is no division: D Amt is 0 and the difference is the whole
        // C Amt.
        QTest::newRow("centre rate 0: D Amt 0, Diff Amt the C Amt") << 150.005 << 38.0 << 0.0 << 150.0 << 0.0 << 150.0;
    }
    void excessFigures()
    {
        QFETCH(double, amount);
        QFETCH(double, dairy);
        QFETCH(double, center);
        QFETCH(double, cAmt);
        QFETCH(double, dAmt);
        QFETCH(double, diffAmt);
        const ExcessFigures f = statements::excessFigures(amount, dairy, center);
        QCOMPARE(f.cAmt, cAmt);
        QCOMPARE(f.dAmt, dAmt);
        QCOMPARE(f.diffAmt, diffAmt);
    }

    void excessRateLines_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("dairy");
        QTest::addColumn<QString>("center");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("golden");
        // The rate texts are given as a user types them: "38.50", "40.0", and "(40", which the row
        // name says reads as 0.
        QTest::newRow("buffalo, list") << "B"
                                       << "38.50"
                                       << "40" << int(ReportForm::View) << "excess_buffalo_view.txt";
        QTest::newRow("cow, print") << "C"
                                    << "42"
                                    << "40.0" << int(ReportForm::Print) << "excess_cow_print.txt";
        QTest::newRow("centre rate as a bracket reads 0") << "B"
                                                          << "38"
                                                          << "(40" << int(ReportForm::View) << "excess_center_zero.txt";
    }
    void excessRateLines()
    {
        QFETCH(QString, type);
        QFETCH(QString, dairy);
        QFETCH(QString, center);
        QFETCH(int, form);
        QFETCH(QString, golden);
        QVERIFY(fortnight::matchesGolden(
            statements::excessRateLines(db(), excessRequest(type, dairy, center), ReportForm(form)), golden));
    }

    void excessRateWithoutReceipts()
    {
        ExcessRateRequest request = excessRequest("C", "40", "40");
        // A single-day period with no receipts, which gives the 8 lines ending in an all-zero
        // total.
        request.from = request.to = QDate(2024, 4, 1);
        const QStringList lines = statements::excessRateLines(db(), request, ReportForm::View);
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines.last(), QStringLiteral("Total :\t\t\t\t0\t0\t0\t0"));
    }

    void excessRateScreenChecks_data()
    {
        QTest::addColumn<QString>("dairy");
        QTest::addColumn<QString>("center");
        QTest::addColumn<int>("toDays");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // toDays sets To relative to From. −1 makes To the day before From. The focus column names
        // the box expected to hold focus after the message.
        QTest::newRow("no dairy rate") << ""
                                       << "40" << 0 << "Enter Dairy Rate"
                                       << "txtDairyKGFATRate";
        QTest::newRow("no centre rate") << "38"
                                        << "" << 0 << "Enter Center Rate"
                                        << "txtCenterRate";
        QTest::newRow("To before From") << "38"
                                        << "40" << -1 << "Invalid From Or To Dates"
                                        << "dtpFromDateConsolidated";
    }
    void excessRateScreenChecks()
    {
        QFETCH(QString, dairy);
        QFETCH(QString, center);
        QFETCH(int, toDays);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QWidget *screen = ui::showScreen(QStringLiteral("RPT_EXCESS_RATE_AMOUNT"));
        QVERIFY(screen);
        // Activating the window lets the focus check below see a focus widget where the platform
        // gives one.
        screen->activateWindow();
        screen->findChild<QDateEdit *>("dtpFromDateConsolidated")->setDate(fortnight::kFrom);
        screen->findChild<QDateEdit *>("dtpToDateConsolidated")->setDate(fortnight::kFrom.addDays(toDays));
        screen->findChild<QLineEdit *>("txtDairyKGFATRate")->setText(dairy);
        screen->findChild<QLineEdit *>("txtCenterRate")->setText(center);
        auto *list = screen->findChild<QListWidget *>("List1");
        // A stale item shows whether the click cleared the list. The two missing-rate rows leave
        // it at 1 item, and the date row leaves it empty.
        list->addItem(QStringLiteral("shown before"));
        screen->findChild<QPushButton *>("Command1")->click();
        QCOMPARE(sandbox_->messageTexts(), QStringList{message});
        // When no widget has focus, the check falls back to the expected name and passes. It fails
        // only if some other widget holds focus.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : focus, focus);
        QCOMPARE(list->count(), toDays < 0 ? 0 : 1);
        // The screen was created by showScreen and is deleted here by the test.
        delete screen;
    }

    void excessRateScreenViews()
    {
        QWidget *screen = ui::showScreen(QStringLiteral("RPT_EXCESS_RATE_AMOUNT"));
        QVERIFY(screen);
        screen->findChild<QDateEdit *>("dtpFromDateConsolidated")->setDate(fortnight::kFrom);
        screen->findChild<QDateEdit *>("dtpToDateConsolidated")->setDate(fortnight::kTo);
        screen->findChild<QRadioButton *>("optCow")->setChecked(true);
        screen->findChild<QLineEdit *>("txtDairyKGFATRate")->setText("42");
        screen->findChild<QLineEdit *>("txtCenterRate")->setText("40.0");
        screen->findChild<QPushButton *>("Command1")->click();
        auto *list = screen->findChild<QListWidget *>("List1");
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        // The list shows the same lines the report builds for cow milk at dairy "42" and centre
        // "40.0", and no message is raised.
        QCOMPARE(shown, statements::excessRateLines(db(), excessRequest("C", "42", "40.0"), ReportForm::View));
        QVERIFY(sandbox_->messages.isEmpty());
        delete screen;
    }

    void rateVerificationLines_data()
    {
        QTest::addColumn<int>("data");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("golden");
        // RateData::New and Old select the day book the report reads. The Old rows are filled into
        // the DAIRY table inside the test.
        QTest::newRow("day book, list") << int(RateData::New) << int(ReportForm::View) << "rates_new_view.txt";
        QTest::newRow("day book, print") << int(RateData::New) << int(ReportForm::Print) << "rates_new_print.txt";
        QTest::newRow("legacy day book, list") << int(RateData::Old) << int(ReportForm::View) << "rates_old_view.txt";
        QTest::newRow("legacy day book, print")
            << int(RateData::Old) << int(ReportForm::Print) << "rates_old_print.txt";
    }
    void rateVerificationLines()
    {
        QFETCH(int, data);
        QFETCH(int, form);
        QFETCH(QString, golden);
        // FAT 7 and LR 28 of buffalo milk charged at two rates, the first of them twice,
        // and a deleted receipt whose combination is its own.
        fortnight::receipt({QDate(2024, 3, 11), "AM", 3, "B", 2, 7, 9, 100});
        // At 2 litres each, amounts 100, 100 and 104 are rates 50, 50 and 52.
        fortnight::receipt({QDate(2024, 3, 12), "AM", 4, "B", 2, 7, 9, 100});
        fortnight::receipt({QDate(2024, 3, 12), "PM", 4, "B", 2, 7, 9, 104});
        fortnight::receipt({QDate(2024, 3, 13), "PM", 2, "C", 2, 3.3, 7.7, 50, "Deleted"});
        // Legacy DAIRY rows: 29/02 and 16/03 fall outside the period, the 15/03 date carries a
        // time of day, and one row has FAT 0. The golden files fix how each is shown.
        services::runSql(db(), QStringLiteral(R"(
            INSERT INTO DAIRY (sno, pno, date, tmilk, liters, lr, fat, snf, lrate, amount) VALUES
                (1, 17, '2024-02-29', 'B', 5, 28, 6.9, 9, 40, 200),
                (2, 17, '2024-03-01', 'B', 10, 28, 7.2, 8.9, 45.5, 455),
                (3, 18, '2024-03-02', 'B', 2, 28, 7.2, 9, 46, 92),
                (4, 21, '2024-03-05', 'C', 4, 27, 4.1, 8.5, 30, 120),
                (5, 22, '2024-03-06', 'C', 4, 27, 0, 8.5, 30, 120),
                (6, 40, '2024-03-15 00:00:00', 'C', 3, 26, 4, 8.4, 29, 87),
                (7, 41, '2024-03-16', 'C', 3, 26, 4.5, 8.4, 31, 93))"));
        QVERIFY(fortnight::matchesGolden(
            statements::rateVerificationLines(db(), fortnight::kFrom, fortnight::kTo, RateData(data), ReportForm(form)),
            golden));
    }

    void abstractLetterLines_data()
    {
        QTest::addColumn<bool>("withTransport");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("golden");
        QTest::newRow("with transport, list") << true << int(ReportForm::View) << "abstract_transport_view.txt";
        QTest::newRow("with transport, print") << true << int(ReportForm::Print) << "abstract_transport_print.txt";
        QTest::newRow("without transport, list") << false << int(ReportForm::View) << "abstract_plain_view.txt";
        QTest::newRow("without transport, print") << false << int(ReportForm::Print) << "abstract_plain_print.txt";
    }
    void abstractLetterLines()
    {
        QFETCH(bool, withTransport);
        QFETCH(int, form);
        QFETCH(QString, golden);
        // Adds the previous fortnight's receipts and sample sales, which fortnightDates(kFrom)
        // spans as 16/02 to 29/02.
        previousFortnight();
        QVERIFY(fortnight::matchesGolden(
            statements::abstractLetterLines(db(), letterRequest(withTransport), ReportForm(form)), golden));
    }

    void abstractLetterWithoutSociety()
    {
        // Without a society row the letter's society fields print NA, and the dropped SAMPLE_SALES
        // table tests a missing table.
        services::runSql(db(), QStringLiteral("DELETE FROM SOCIETY_MASTER"));
        services::runSql(db(), QStringLiteral("DROP TABLE SAMPLE_SALES"));
        const QStringList lines = statements::abstractLetterLines(db(), letterRequest(true), ReportForm::View);
        QCOMPARE(lines.at(7), QStringLiteral("NA\t( Reg No/LF No: NA. )"));
        QCOMPARE(lines.at(14), QStringLiteral("NA , A/C No. NA"));
        // No sample sales table: the sales count 0 and the letter goes on.
        QVERIFY(lines.contains(QStringLiteral("Sample Sale :\t\t0\t\t0")));
    }

    void abstractLetterScreenFillsEmptyBoxes()
    {
        QWidget *screen = ui::showScreen(QStringLiteral("RPT_ABSTRACT_NEW"));
        QVERIFY(screen);
        screen->findChild<QDateEdit *>("dtpFromDateConsolidated")->setDate(fortnight::kFrom);
        // The option's object name is used as it stands in the screen.
        screen->findChild<QRadioButton *>("optWithTrasport")->setChecked(true);
        screen->findChild<QPushButton *>("Command1")->click();
        // Clicking fills the three empty boxes with "0".
        for (const char *name : {"txtCenterTransport", "txtDairyTransport", "txtArrears"})
            QCOMPARE(screen->findChild<QLineEdit *>(name)->text(), QStringLiteral("0"));
        // The screen sets the To date from the From date by the fortnight rule.
        QCOMPARE(screen->findChild<QDateEdit *>("dtpToDateConsolidated")->date(), fortnight::kTo);
        auto *list = screen->findChild<QListWidget *>("List1");
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        // The same request the screen builds from its filled boxes, so its list must equal these
        // lines.
        AbstractLetterRequest request{*statements::fortnightDates(fortnight::kFrom), "0", "0", "0", true};
        QCOMPARE(shown, statements::abstractLetterLines(db(), request, ReportForm::View));
        QVERIFY(sandbox_->messages.isEmpty());
        delete screen;
    }

    void averagesLetterLines_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("golden");
        QTest::newRow("list") << int(ReportForm::View) << "averages_view.txt";
        QTest::newRow("print") << int(ReportForm::Print) << "averages_print.txt";
    }
    void averagesLetterLines()
    {
        QFETCH(int, form);
        QFETCH(QString, golden);
        // Kilograms for the averages of FAT and SNF: 2.125 kg of fat in 50 kg averages
        // 4.25, 0.2125 in 10 kg 2.12 (ties to even).
        services::runSql(db(), QStringLiteral(R"(
            UPDATE MILK_RECEIPTS SET kgs = 10, kg_fat = 0.2125, kg_snf = 0.85
            WHERE milk_type = 'C' AND receipt_date = '2024-03-10')"));
        // In the fixture, producer 4 has the only cow receipt on 10/03 and producer 3 the only
        // buffalo receipt on 04/03, so each UPDATE touches one row.
        services::runSql(db(), QStringLiteral(R"(
            UPDATE MILK_RECEIPTS SET kgs = 50, kg_fat = 2.125, kg_snf = 4.5
            WHERE milk_type = 'B' AND receipt_date = '2024-03-04')"));
        QVERIFY(fortnight::matchesGolden(
            statements::averagesLetterLines(db(), fortnight::kFrom, fortnight::kTo, "SRI LAKSHMI", ReportForm(form)),
            golden));
    }

    // 16/02 to 29/02 has no receipts in the fixture, and the society row is deleted. The letter
    // still produces its lines, with NA for the account and zeros in the totals.
    void averagesLetterOfAnEmptyPeriod()
    {
        services::runSql(db(), QStringLiteral("DELETE FROM SOCIETY_MASTER"));
        const QStringList lines = statements::averagesLetterLines(db(), QDate(2024, 2, 16), QDate(2024, 2, 29),
                                                                  "SRI LAKSHMI", ReportForm::View);
        QVERIFY(lines.contains("from our MPI joint account ( NA NA )."));
        QVERIFY(lines.contains("of the SRI LAKSHMI Milk Producers Institution is been enclosed here with. "));
        QVERIFY(lines.contains("Total          :\t\t0\t\t0\t\t0\t0"));
        QVERIFY(lines.contains("TOTAL RECOVERY:\t\t0"));
    }

    void rateVerificationOfAReversedPeriod()
    {
        // From and To are passed swapped: 15/03 to 01/03.
        const QStringList lines =
            statements::rateVerificationLines(db(), fortnight::kTo, fortnight::kFrom, RateData::New, ReportForm::View);
        // The report's rule line is 111 dashes.
        const QString rule(111, u'-');
        // Only the heading, the period as given, and the buffalo and cow table heads appear, with
        // no rate rows between the rules.
        QCOMPARE(lines, (QStringList{"RATE VERIFICATION REPORT OF SRI LAKSHMI MPCS -- Regd No :R-42 ",
                                     "FOR THE DATES FROM 15/03/2024 TO 01/03/2024", rule, "B\tFAT\tLR\tSNF\tRate", rule,
                                     rule, "C\tFAT\tLR\tSNF\tRate", rule}));
    }
};

// The screen tests need widgets, so a full application object is built.
QTEST_MAIN(LettersAndAuditsTest)
#include "tst_letters_and_audits.moc"
