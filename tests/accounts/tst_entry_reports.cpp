// The expenses and recoveries reports on a small fixture: each arrangement listed and
// printed against golden files, the recoveries statement, and the screens' View and
// Print through the report text file.

#include "account_desk.h"
#include "accounts/entry_reports.h"
#include "services/report_file.h"
#include "society.h"

#include <QFile>
#include <QListWidget>

using namespace accounts_test;
using accounts::Arrangement;
using accounts::EntryBook;
using accounts::ReportForm;

namespace {

// The period runs from 30 January to 5 February 2024 inclusive and crosses a month end; the
// fixture's rows dated 2024-02-06 fall one day outside it.
const QDate kFrom(2024, 1, 30);
const QDate kTo(2024, 2, 5);

// Writes one EXPENCES_ENTRY row straight into the main database without going through the screen;
// rec becomes the row's record_no.
void expense(const char *date, const char *name, double amount, double rec)
{
    store::insertRow(services::mainDb(), QStringLiteral("EXPENCES_ENTRY"),
                     {{"expence_date", QLatin1String(date)},
                      {"expence_name", QLatin1String(name)},
                      {"amount", amount},
                      {"record_no", rec}});
}

// Writes one RECOVERIES_ENTRY row with producer_name fixed to "X" and record_no fixed to 1, so
// only the date, recovery name, producer number and amount vary between rows.
void recovery(const char *date, const char *name, double pno, double amount)
{
    store::insertRow(services::mainDb(), QStringLiteral("RECOVERIES_ENTRY"),
                     {{"recovery_date", QLatin1String(date)},
                      {"recovery_name", QLatin1String(name)},
                      {"producer_no", pno},
                      {"producer_name", "X"},
                      {"amount", amount},
                      {"record_no", 1}});
}

} // namespace

class EntryReportsTest : public QObject {
    Q_OBJECT
private slots:
    // A new Desk is made for every test, and the society heading, producer 7 and the fixture rows
    // are written after it, so each test starts from the same data.
    void init()
    {
        desk_ = std::make_unique<Desk>();
        harness::society({.name = QStringLiteral("SRI LAKSHMI MPCS"), .registrationNo = QStringLiteral("R-77")});
        producer(7, QStringLiteral("RAMAIAH"));
        expense("2024-01-30", "RENT", 1000, 1);
        // POWER appears on both ends of the period. The two POWER rows on 2024-02-05 differ only
        // in record_no, and CHALK has a zero amount, so the golden files record how twin rows and
        // zero amounts are listed.
        expense("2024-01-30", "POWER", 250.5, 2);
        expense("2024-02-05", "POWER", 120, 1);
        expense("2024-02-05", "POWER", 120, 2);
        expense("2024-02-01", "CHALK", 0, 1);
        expense("2024-02-06", "RENT", 999, 1); // after the period
        // Only producer 7 is registered in init; producers 3 and 12 have recoveries but no
        // register entry. The FEED row of producer 7 on 2024-02-02 has a zero amount.
        recovery("2024-01-31", "FEED", 7, 150);
        recovery("2024-01-31", "FEED", 3, 1350);
        recovery("2024-02-02", "LOAN", 7, 150.5);
        recovery("2024-02-02", "FEED", 7, 0);
        recovery("2024-02-03", "FEED", 12, 40);
        quietReportScript();
    }
    void cleanup() { desk_.reset(); }

    // Builds 2 books × 3 arrangements × 2 forms = 12 rows; each row's golden file is named from
    // its three parts, for example "expences_by_name_view.txt".
    void summariesMatchTheGoldenFiles_data()
    {
        QTest::addColumn<int>("book");
        QTest::addColumn<int>("arrangement");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("golden");
        const struct {
            EntryBook book;
            const char *name;
        } books[] = {{EntryBook::Expences, "expences"}, {EntryBook::Recoveries, "recoveries"}};
        const struct {
            Arrangement arrangement;
            const char *name;
        } arrangements[] = {{Arrangement::ByName, "by_name"},
                            {Arrangement::ByDate, "by_date"},
                            {Arrangement::ByNameAndDate, "by_name_and_date"}};
        // The enum values go into int columns because the columns are declared as int; the test
        // casts them back to EntryBook, Arrangement and ReportForm.
        for (const auto &b : books)
            for (const auto &a : arrangements)
                for (const auto &[form, formName] :
                     {std::pair{ReportForm::View, "view"}, {ReportForm::Print, "print"}}) {
                    const QString name = QStringLiteral("%1_%2_%3").arg(b.name, a.name, formName);
                    QTest::newRow(qPrintable(name))
                        << int(b.book) << int(a.arrangement) << int(form) << name + QStringLiteral(".txt");
                }
    }
    void summariesMatchTheGoldenFiles()
    {
        QFETCH(int, book);
        QFETCH(int, arrangement);
        QFETCH(int, form);
        QFETCH(QString, golden);
        // Every row uses the same kFrom to kTo period, so the rows differ only in book,
        // arrangement and form.
        QVERIFY(matchesGolden(accounts::entrySummary(services::mainDb(), EntryBook(book), Arrangement(arrangement),
                                                     kFrom, kTo, ReportForm(form)),
                              golden));
    }

    // The View and Print forms of the recoveries statement are each checked against their own
    // golden file over the same period.
    void statementMatchesTheGoldenFiles()
    {
        QVERIFY(matchesGolden(accounts::recoveriesStatement(services::mainDb(), kFrom, kTo, ReportForm::View),
                              "recoveries_statement_view.txt"));
        QVERIFY(matchesGolden(accounts::recoveriesStatement(services::mainDb(), kFrom, kTo, ReportForm::Print),
                              "recoveries_statement_print.txt"));
    }

    void emptyPeriods()
    {
        // The day is in 2023, before every fixture row, so both reports run with nothing to list.
        const QDate day(2023, 5, 1);
        const QStringList summary = accounts::entrySummary(services::mainDb(), EntryBook::Expences, Arrangement::ByName,
                                                           day, day, ReportForm::View);
        // An empty expense summary still has six lines, the last of which is a grand total of
        // 0.00.
        QCOMPARE(summary.size(), 6);
        QCOMPARE(summary.last(), QStringLiteral("Grand Total :\t\t\t\t0.00"));
        // An empty printed recoveries statement still has three lines.
        QCOMPARE(accounts::recoveriesStatement(services::mainDb(), day, day, ReportForm::Print).size(), 3);
    }

    void screensViewAndPrint()
    {
        // On this screen, Command7 writes the by-name-and-date print to the report file, Command8
        // shows a view without touching the file, and Command1 shows a view and empties the file.
        QWidget *s = desk_->open("RPT_RECOVERIES_SUMMERY");
        child<QDateEdit>(s, "dtpFromDateConsolidated")->setDate(kFrom);
        child<QDateEdit>(s, "dtpToDateConsolidated")->setDate(kTo);
        click(s, "Command7");
        QVERIFY(matchesGolden(reportFileLines(), "recoveries_by_name_and_date_print.txt"));
        click(s, "Command8"); // the other views leave the file as it was
        QVERIFY(matchesGolden(reportFileLines(), "recoveries_by_name_and_date_print.txt"));
        auto *list = child<QListWidget>(s, "List1");
        // The list holds the view that Command8 produced, and it matches the same arrangement's
        // view golden file.
        QVERIFY(matchesGolden(listLines(list), "recoveries_by_name_and_date_view.txt"));
        click(s, "Command1"); // the first view empties it
        QVERIFY(services::readReportBytes().isEmpty());
        QVERIFY(desk_->messages.isEmpty());
        // The From date becomes 2024-02-06, one day after the To date, so the period is the wrong
        // way round.
        child<QDateEdit>(s, "dtpFromDateConsolidated")->setDate(kTo.addDays(1));
        click(s, "Command5");
        QCOMPARE(desk_->messageTexts(), QStringList{"Invalid From Or To Dates"});
        // The refusal also clears the lines the earlier view left in the list.
        QCOMPARE(list->count(), 0);
    }

    void statementScreenPrints()
    {
        // The statement screen prints with Command4 and has no Command6 button at all.
        QWidget *s = desk_->open("RPT_RECOVERIES_STATEMENT");
        child<QDateEdit>(s, "dtpFromDateConsolidated")->setDate(kFrom);
        child<QDateEdit>(s, "dtpToDateConsolidated")->setDate(kTo);
        click(s, "Command4");
        QVERIFY(matchesGolden(reportFileLines(), "recoveries_statement_print.txt"));
        QVERIFY(s->findChild<QWidget *>(QStringLiteral("Command6")) == nullptr);
    }

private:
    // Owned by the test and reset in cleanup, so no screen or message carries over into the next
    // test.
    std::unique_ptr<Desk> desk_;
};

QTEST_MAIN(EntryReportsTest)
#include "tst_entry_reports.moc"
