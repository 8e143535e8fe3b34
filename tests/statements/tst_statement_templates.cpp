// The template screens of the fortnight: the statement and abstract, the producers' bank
// statement and the individual payments, each refilling its work tables for the period
// and opening its template, which shows, prints and exports what they hold.

#include "fortnight_society.h"
#include "sandbox.h"
#include "services/database.h"
#include "services/sql.h"
#include "statements/register_statements.h"
#include "store/rows.h"
#include "store/statements.h"
#include "store/template_feeds.h"
#include "template_reports.h"
#include "ui/report_template.h"
#include "ui/report_viewer.h"
#include "ui/screen_registry.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSqlRecord>
#include <QTest>

namespace {
using harness::child;
using harness::reportScreen;
using harness::rowsOf;

// Every insert, fill and SQL statement in these tests goes through this one handle from
// services::mainDb().
QSqlDatabase db()
{
    return services::mainDb();
}

// The rows of a select, each row's values joined by "|" in their shortest text.

void sampleSale(const QDate &date, const char *session, const char *type, double ltrs, double amount)
{
    // Writes one sample sale; the rate is derived as amount over litres, so 75 over 1.5 gives 50,
    // and a sale of 0 litres is given rate 0 rather than dividing by zero.
    store::insertRow(db(), QStringLiteral("SAMPLE_SALES"),
                     {{"receipt_date", services::isoDate(date)},
                      {"milk_session", QLatin1String(session)},
                      {"milk_type", QLatin1String(type)},
                      {"ltrs", ltrs},
                      {"rate", ltrs == 0 ? 0.0 : amount / ltrs},
                      {"amount", amount}});
}

// Runs pdftotext in layout mode with "-" as the output so the text comes back on standard output,
// waits at most 30 seconds and returns what was written, decoded as UTF-8 and normalized to NFKC
// so ligatures and other compatibility characters compare as plain letters; if the tool is missing
// or slow the text is empty or partial and the contains checks fail.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// The statement lines ordered by producer, session and milk type, so comparisons do not depend on
// the order in which the fill inserted them.
const QString kStatementLines = QStringLiteral(
    "SELECT milk_session, milk_type, producer_no, producer_name, ltrs, amount, recovery_amount, bank_name, "
    "account_no, society_bank_name, society_account_no, Type FROM STATEMENT_ABSTRACT_REPORT "
    "ORDER BY producer_no, milk_session, milk_type");

} // namespace

// Data-driven QtTest cases: init gives each test a fresh sandbox with the fortnight's data, and
// cleanup closes every screen a test may have opened before the sandbox goes.
class StatementTemplatesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<harness::Sandbox> sandbox_;

    // Shows the named screen and sets both period boxes, by default to the fortnight 2024-03-01 to
    // 2024-03-15 that the statement rows carry; when no screen comes back it returns null without
    // touching any box, and callers QVERIFY it.
    QWidget *openWithPeriod(const char *screenName, const QDate &from = fortnight::kFrom,
                            const QDate &to = fortnight::kTo)
    {
        QWidget *screen = ui::showScreen(QLatin1String(screenName));
        if (screen) {
            child<QDateEdit>(screen, "dtpFromDateConsolidated")->setDate(from);
            child<QDateEdit>(screen, "dtpToDateConsolidated")->setDate(to);
        }
        return screen;
    }

private slots:
    void initTestCase()
    {
        // Runs once, before any test, so that showScreen and showCrystalReport can find the
        // statement screens and the report viewer by name.
        statements::registerStatementScreens();
        ui::registerReportViewer();
        ui::setScreenArea(nullptr);
    }

    void init()
    {
        // A new sandbox for each test, so no work table or screen state carries over from the
        // previous test.
        sandbox_ = std::make_unique<harness::Sandbox>();
        sandbox_->openDatabases();
        // The test stops here if the shipped templates could not be copied, since every report
        // check opens one of them.
        QVERIFY(harness::copyShippedTemplates(*sandbox_));
        fortnight::build();
        // A producer whose only receipt of the period was deleted.
        fortnight::receipt({QDate(2024, 3, 12), "PM", 8, "C", 6, 4, 8.5, 210, "Deleted"});
        // The two AM buffalo sales of 2 and 9 March add up to one abstract row of 2.5 litres and
        // 125.
        sampleSale(QDate(2024, 3, 2), "AM", "BUFFALO", 1.5, 75);
        sampleSale(QDate(2024, 3, 9), "AM", "BUFFALO", 1, 50);
        sampleSale(QDate(2024, 3, 3), "PM", "COW", 2, 60);
        sampleSale(QDate(2024, 3, 4), "PM", "GOAT", 1, 30);
        // Dated after the period end, so no row of SAMPLE_SALES_REPORT may include it.
        sampleSale(QDate(2024, 3, 20), "PM", "COW", 9, 900);
    }

    void cleanup()
    {
        // Any of the four screens still open is deleted, which is a no-op when openScreen finds
        // none, so a later check that REPORT is not open sees only that test's own screens.
        for (const char *name : {"REPORT", "RPT_STATEMENT", "RPT_PRODUCERS_BANK_STATEMENT", "RPT_PAYMENTS"})
            delete ui::openScreen(QLatin1String(name));
        sandbox_.reset();
    }

    // One line per session, milk type and producer; deleted receipts count 0; each line
    // carries the producer's recoveries divided by his number of lines.
    void statementFillsItsWorkTables_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("View Statement") << "Command1"
                                        << "STATEMENT";
        QTest::newRow("View Abstract") << "Command2"
                                       << "ABSTRACT";
    }
    void statementFillsItsWorkTables()
    {
        // Command1 and Command2 fill the same work tables and differ only in the template opened,
        // as shown by the expected title.
        QFETCH(QString, button);
        QFETCH(QString, title);
        QWidget *screen = openWithPeriod("RPT_STATEMENT");
        QVERIFY(screen);
        child<QPushButton>(screen, qPrintable(button))->click();
        // On failure the message lists every text the sandbox collected, so the cause shows in the
        // test log.
        QVERIFY2(sandbox_->messages.isEmpty(), qPrintable(sandbox_->messageTexts().join(u'\n')));

        // The society's bank and account from SOCIETY_MASTER, repeated unchanged on every line.
        const QString society = QStringLiteral("SBI|00112233445566|COLLECTION");
        QCOMPARE(rowsOf(kStatementLines),
                 QStringList({
                     "AM|B|1|RAMA KRISHNA REDDY|6.75|348.875|0|ANDHRA BANK|0012345678|" + society,
                     "AM|C|1|RAMA KRISHNA REDDY|3|105.5|0|ANDHRA BANK|0012345678|" + society,
                     "PM|B|1|RAMA KRISHNA REDDY|4|210|0|ANDHRA BANK|0012345678|" + society,
                     "AM|C|2|SITA DEVI|2|70.125|150|ANDHRA BANK|0098765|" + society,
                     "PM|C|2|SITA DEVI|2.5|87.5|150|ANDHRA BANK|0098765|" + society,
                     "AM|B|3|O'BRIEN GOPAL|6|330|150|ST. MARY'S BANK|0005550001|" + society,
                     "PM|C|4|LAXMI|8|280|0|NA|NA|" + society,
                     "AM|B|5|NA|3|150.005|0|NA|NA|" + society,
                     "PM|B|6|NA|0|10|0|NA|NA|" + society,
                     "AM|C|7|VENKATA SUBBAIAH|4|140|140|ST. MARY'S BANK|0005550007|" + society,
                     "PM|C|8|NA|0|0|0|NA|NA|" + society,
                 }));
        // Every row of the statement table carries the same period.
        QCOMPARE(rowsOf(QStringLiteral("SELECT DISTINCT from_date || ' ' || to_date FROM STATEMENT_ABSTRACT_REPORT")),
                 QStringList{"2024-03-01 2024-03-15"});
        // The sample sales of the period per session and milk type, coded as the statements code them.
        QCOMPARE(
            rowsOf(QStringLiteral("SELECT from_date, to_date, milk_session, milk_type, ltrs, amount, "
                                  "receipt_date, Rate FROM SAMPLE_SALES_REPORT ORDER BY rowid")),
            QStringList({"2024-03-01|2024-03-15|AM|B|2.5|125|NULL|NULL", "2024-03-01|2024-03-15|PM|C|2|60|NULL|NULL",
                         "2024-03-01|2024-03-15|PM|GOAT|1|30|NULL|NULL"}));
        // The society's recoveries by name; a name with an apostrophe is summed as any other,
        // and a name whose entries are all 0 keeps its row.
        QCOMPARE(rowsOf(QStringLiteral("SELECT from_date, to_date, recovery_name, amount, producer_no "
                                       "FROM RECOVERIES_REPORT ORDER BY rowid")),
                 QStringList({"2024-03-01|2024-03-15|FEED|350|NULL", "2024-03-01|2024-03-15|LOAN|100|NULL",
                              "2024-03-01|2024-03-15|MINERAL MIX|0|NULL",
                              "2024-03-01|2024-03-15|SHAREHOLDER'S FEE|140|NULL"}));

        ui::ReportScreen *report = reportScreen();
        QVERIFY(report);
        QCOMPARE(report->content().title, title);
        // Eleven records, one for each statement line compared above.
        QCOMPARE(report->content().records, 11);
    }

    void aProducerWithFourLinesSharesHisRecoveriesFourWays()
    {
        // Producer 3 already has one AM buffalo line carrying recoveries of 150; these three
        // receipts add three more lines, and the FEED recovery of 50 raises his total to 200, so
        // each of the four lines carries 200 / 4 = 50.
        for (const auto &r :
             std::initializer_list<fortnight::Receipt>{{QDate(2024, 3, 2), "AM", 3, "C", 1, 4, 8.5, 35},
                                                       {QDate(2024, 3, 2), "PM", 3, "B", 1, 7, 9, 50},
                                                       {QDate(2024, 3, 2), "PM", 3, "C", 1, 4, 8.5, 35}})
            fortnight::receipt(r);
        fortnight::recovery(QDate(2024, 3, 7), 3, QStringLiteral("FEED"), 50);
        // Fills directly through the store, without any screen or button.
        store::fillStatementWorkTables(db(), {fortnight::kFrom, fortnight::kTo});
        QCOMPARE(rowsOf(QStringLiteral("SELECT recovery_amount FROM STATEMENT_ABSTRACT_REPORT WHERE producer_no = 3")),
                 QStringList({"50", "50", "50", "50"}));
    }

    void theBankStatementFillsTheSameRows()
    {
        // Snapshots the three work tables as the statement screen fills them, then empties the
        // statement table so that identical rows afterwards can only come from the bank screen's
        // own fill.
        QWidget *statement = openWithPeriod("RPT_STATEMENT");
        child<QPushButton>(statement, "Command1")->click();
        const QStringList lines = rowsOf(kStatementLines);
        const QStringList sales = rowsOf(QStringLiteral("SELECT * FROM SAMPLE_SALES_REPORT"));
        const QStringList recoveries = rowsOf(QStringLiteral("SELECT * FROM RECOVERIES_REPORT"));
        services::runSql(db(), QStringLiteral("DELETE FROM STATEMENT_ABSTRACT_REPORT"));

        QWidget *bank = openWithPeriod("RPT_PRODUCERS_BANK_STATEMENT");
        QVERIFY(bank);
        QCOMPARE(bank->windowTitle(), QStringLiteral("RPT_PRODUCERS_BANK_STATEMENT"));
        child<QPushButton>(bank, "Command2")->click();
        QCOMPARE(rowsOf(kStatementLines), lines);
        QCOMPARE(rowsOf(QStringLiteral("SELECT * FROM SAMPLE_SALES_REPORT")), sales);
        QCOMPARE(rowsOf(QStringLiteral("SELECT * FROM RECOVERIES_REPORT")), recoveries);
        QCOMPARE(reportScreen()->content().title, QStringLiteral("PRODUCERS BANK STATEMENT"));
    }

    void withoutASocietyRowTheSocietyBankIsLeftBlank()
    {
        // With SOCIETY_MASTER empty the society columns get underscore placeholders of 25 and 22
        // characters instead of a bank and account.
        services::runSql(db(), QStringLiteral("DELETE FROM SOCIETY_MASTER"));
        store::fillStatementWorkTables(db(), {fortnight::kFrom, fortnight::kTo});
        QCOMPARE(rowsOf(QStringLiteral(
                     "SELECT DISTINCT society_bank_name || '/' || society_account_no FROM STATEMENT_ABSTRACT_REPORT")),
                 QStringList{QString(25, u'_') + u'/' + QString(22, u'_')});
    }

    void aReversedPeriodIsRefusedAndEmptiesNothing_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("button");
        QTest::newRow("statement") << "RPT_STATEMENT"
                                   << "Command1";
        QTest::newRow("abstract") << "RPT_STATEMENT"
                                  << "Command2";
        QTest::newRow("bank statement") << "RPT_PRODUCERS_BANK_STATEMENT"
                                        << "Command2";
        QTest::newRow("payments") << "RPT_PAYMENTS"
                                  << "Command2";
    }
    // Each of the four buttons is tried with the period reversed, after both fills have already
    // put rows in the work tables.
    void aReversedPeriodIsRefusedAndEmptiesNothing()
    {
        QFETCH(QString, screenName);
        QFETCH(QString, button);
        store::fillStatementWorkTables(db(), {fortnight::kFrom, fortnight::kTo});
        store::fillIndividualPayments(db(), {fortnight::kFrom, fortnight::kTo}, {});
        // Statement lines and payment rows are taken together, so one comparison shows that
        // neither table was emptied or refilled.
        const QStringList before = rowsOf(kStatementLines) + rowsOf(QStringLiteral("SELECT * FROM PAYMENTS_REPORT"));
        QWidget *screen = openWithPeriod(qPrintable(screenName), fortnight::kTo, fortnight::kFrom);
        // The screen is shown before the click; the focus check below then expects the From date
        // box.
        screen->show();
        child<QPushButton>(screen, qPrintable(button))->click();
        QCOMPARE(sandbox_->messageTexts(), QStringList{"Invalid From Or To Dates"});
        QCOMPARE(sandbox_->messages.first().icon, services::MessageIcon::Critical);
        QCOMPARE(screen->focusWidget(), child<QWidget>(screen, "dtpFromDateConsolidated"));
        QCOMPARE(rowsOf(kStatementLines) + rowsOf(QStringLiteral("SELECT * FROM PAYMENTS_REPORT")), before);
        // A refused period must not open the report viewer.
        QVERIFY(!ui::openScreen(QStringLiteral("REPORT")));
    }

    // The producer boxes: empty, half filled and filled.
    void paymentsOfARange_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("boxesAfter");
        QTest::addColumn<QStringList>("nets");
        // Both boxes empty are written back as "0" and take every producer; producer 1 nets
        // 348.875 + 105.5 + 210 = 664.375, and producer 2 nets 157.625 less his 300 of recoveries,
        // giving -142.375.
        QTest::newRow("both empty: every producer")
            << ""
            << "" << QStringList() << QStringList{"0", "0"}
            << QStringList{"1|664.375", "2|-142.375", "3|180", "4|280", "5|150.005", "7|0"};
        // A From with no To is refused, the boxes become "5" and "0", and PAYMENTS_REPORT stays
        // empty.
        QTest::newRow("From only: the range is refused")
            << "5"
            << "" << QStringList{"Producer No From Must Be Lesser Than Producer No To"} << QStringList{"5", "0"}
            << QStringList{};
        QTest::newRow("To only: producers 0 to 3")
            << ""
            << "3" << QStringList() << QStringList{"0", "3"} << QStringList{"1|664.375", "2|-142.375", "3|180"};
        QTest::newRow("both: producers 2 to 4")
            << "2"
            << "4" << QStringList() << QStringList{"2", "4"} << QStringList{"2|-142.375", "3|180", "4|280"};
        // Only the text "0" takes every producer; this society has no producer 0.
        QTest::newRow("To of two zeros: producers 0 to 0")
            << ""
            << "00" << QStringList() << QStringList{"0", "00"} << QStringList{};
    }
    // Producer 3 nets 330 - 150 = 180 and producer 7 nets 140 - 140 = 0; producers 6 and 8 are
    // missing from every expected list, 6 having 0 litres and 8 only a deleted receipt.
    void paymentsOfARange()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, boxesAfter);
        QFETCH(QStringList, nets);
        QWidget *screen = openWithPeriod("RPT_PAYMENTS");
        QVERIFY(screen);
        child<QLineEdit>(screen, "txtProducerNoFrom")->setText(from);
        child<QLineEdit>(screen, "txtProducerNoTo")->setText(to);
        child<QPushButton>(screen, "Command2")->click();
        QCOMPARE(sandbox_->messageTexts(), messages);
        QCOMPARE(QStringList({child<QLineEdit>(screen, "txtProducerNoFrom")->text(),
                              child<QLineEdit>(screen, "txtProducerNoTo")->text()}),
                 boxesAfter);
        QCOMPARE(rowsOf(QStringLiteral("SELECT producer_no, net_amount FROM PAYMENTS_REPORT ORDER BY rowid")), nets);
        // After a refusal there is no report to inspect, so the test ends once it has checked that
        // none was opened.
        if (!messages.isEmpty()) {
            QVERIFY(!ui::openScreen(QStringLiteral("REPORT")));
            return;
        }
        QCOMPARE(reportScreen()->content().title, QStringLiteral("PAYMENTS REPORT"));
        // Only active receipts with litres of the producers in range are copied.
        QCOMPARE(rowsOf(QStringLiteral("SELECT count(*) FROM MILK_RECEIPTS_REPORT WHERE ltrs = 0 "
                                       "OR record_status <> 'Active' OR producer_no IN (6, 8)")),
                 QStringList{"0"});
        // Every recovery name of the period for every producer, 0 where he has none.
        QStringList producers;
        // The producer numbers are taken from the front of each "producer|net" pair.
        for (const QString &net : nets)
            producers << net.section(u'|', 0, 0);
        QStringList recoveries;
        for (const QString &p : producers)
            recoveries << rowsOf(QStringLiteral("SELECT recovery_name, amount FROM RECOVERIES_REPORT "
                                                "WHERE producer_no = %1 ORDER BY rowid")
                                     .arg(p));
        // Each producer gets one row for each of the period's four recovery names, FEED, LOAN,
        // MINERAL MIX and SHAREHOLDER'S FEE, even where he owes nothing under it.
        QCOMPARE(recoveries.size(), producers.size() * 4);
        if (producers.contains(QStringLiteral("7")))
            QCOMPARE(rowsOf(QStringLiteral("SELECT recovery_name, amount FROM RECOVERIES_REPORT "
                                           "WHERE producer_no = 7 ORDER BY rowid")),
                     QStringList({"FEED|0", "LOAN|0", "MINERAL MIX|0", "SHAREHOLDER'S FEE|140"}));
    }

    void paymentsCopyEveryReceiptColumn()
    {
        // A one-day period of 2024-03-01, so the four receipts of that day are copied in insertion
        // order with every column kept as entered.
        store::fillIndividualPayments(db(), {QDate(2024, 3, 1), QDate(2024, 3, 1)}, {});
        QCOMPARE(
            rowsOf(QStringLiteral("SELECT receipt_date, milk_session, producer_no, milk_type, ltrs, fat, snf, "
                                  "amount, record_status FROM MILK_RECEIPTS_REPORT ORDER BY rowid")),
            QStringList({"2024-03-01|AM|1|B|5.5|7.2|9.1|288.75|Active", "2024-03-01|PM|1|B|4|7|9|210|Active",
                         "2024-03-01|AM|1|B|1.25|6.5|8.95|60.125|Active", "2024-03-01|AM|2|C|2|4|8.4|70.125|Active"}));
    }

    // Nobody has a recovery in the period: each producer gets one row of 0 under the
    // first recovery name of the master list, "NA" without one.
    void paymentsWithoutRecoveries_data()
    {
        QTest::addColumn<QStringList>("master");
        QTest::addColumn<QString>("name");
        QTest::newRow("master list") << QStringList{"MILK CAN", "FEED"} << "MILK CAN";
        QTest::newRow("no master list") << QStringList() << "NA";
    }
    void paymentsWithoutRecoveries()
    {
        QFETCH(QStringList, master);
        QFETCH(QString, name);
        for (const QString &m : master)
            store::insertRow(db(), QStringLiteral("MASTER_RECOVERIES"), {{"recovery_name", m}});
        // A one-day period with receipts from producer 1 only and no recoveries, so his net of
        // 5000 has nothing taken off it.
        store::fillIndividualPayments(db(), {QDate(2024, 3, 16), QDate(2024, 3, 16)}, {});
        QCOMPARE(rowsOf(QStringLiteral("SELECT producer_no, recovery_name, amount FROM RECOVERIES_REPORT")),
                 QStringList{"1|" + name + "|0"});
        QCOMPARE(rowsOf(QStringLiteral("SELECT producer_no, net_amount FROM PAYMENTS_REPORT")), QStringList{"1|5000"});
    }

    // Every template of the fortnight shows its tables, prints and exports.
    void templatesPrintAndExport_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("STATEMENT") << "STATEMENT"
                                   << "STATEMENT"
                                   << QStringList{"SAMPLE SALES", "RECOVERIES", "SHAREHOLDER'S FEE", "O'BRIEN GOPAL"};
        QTest::newRow("ABSTRACT") << "ABSTRACT"
                                  << "ABSTRACT" << QStringList{"SAMPLE SALES", "RECOVERIES", "GOAT"};
        QTest::newRow("PRODUCERS_BANK_STATEMENT")
            << "PRODUCERS_BANK_STATEMENT"
            << "PRODUCERS BANK STATEMENT" << QStringList{"ST. MARY'S BANK", "0005550001"};
        // The net of -142.375 is printed rounded to two decimals as -142.38.
        QTest::newRow("PAYMENTS_INDIVIDUAL")
            << "PAYMENTS_INDIVIDUAL"
            << "PAYMENTS REPORT" << QStringList{"NET PAYABLE", "-142.38", "RECOVERIES"};
        QTest::newRow("SAMPLE_SALES") << "SAMPLE_SALES"
                                      << "SAMPLE SALES" << QStringList{"GOAT", "125.00"};
    }
    void templatesPrintAndExport()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QStringList, shown);
        // The statement tables are filled for every template, and the payment tables only for the
        // individual payments template.
        store::fillStatementWorkTables(db(), {fortnight::kFrom, fortnight::kTo});
        if (name == u"PAYMENTS_INDIVIDUAL")
            store::fillIndividualPayments(db(), {fortnight::kFrom, fortnight::kTo}, {});
        QVERIFY(ui::showCrystalReport(name));
        ui::ReportScreen *report = reportScreen();
        QCOMPARE(report->content().title, title);

        const QString pdf = sandbox_->path(name + QStringLiteral(".pdf"));
        // Exports to PDF and reads the text back, so the check covers the rendered page and not
        // only the content model.
        QVERIFY(report->exportPdf(pdf));
        harness::keepForReader(sandbox_->path(name + QStringLiteral(".pdf")));
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(title));
        for (const QString &s : shown)
            QVERIFY2(text.contains(s), qPrintable(s));

        // Printing goes to a PDF printer so the printed output can be read back the same way as
        // the export.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString printed = sandbox_->path(name + QStringLiteral("_printed.pdf"));
        printer.setOutputFileName(printed);
        QVERIFY(report->printOn(printer));
        QVERIFY(pdfText(printed).contains(title));
    }

    // Bank account numbers run to twenty digits, and an account left empty is kept as 24
    // underscores; without a society row its bank and account are 25 and 22 underscores.
    // Each stands whole on its line of the page.
    void longAccountNumbersArePrintedWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("shown");
        const QStringList accounts{QStringLiteral("12345678901234567890"), QString(24, u'_')};
        QTest::newRow("STATEMENT") << "STATEMENT" << accounts;
        QTest::newRow("PRODUCERS_BANK_STATEMENT")
            << "PRODUCERS_BANK_STATEMENT" << accounts + QStringList{QString(25, u'_'), QString(22, u'_')};
    }
    void longAccountNumbersArePrintedWhole()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, shown);
        // Removes the society row and gives producer 1 a twenty-digit account and producer 3 an
        // account of 24 underscores, then expects each value whole on the page.
        services::runSql(db(), QStringLiteral("DELETE FROM SOCIETY_MASTER"));
        services::runSql(db(), QStringLiteral("UPDATE PRODUCERS_ADDITIONAL_DETAILS SET account_no = :a WHERE pno = 1"),
                         {{QStringLiteral("a"), shown.at(0)}});
        services::runSql(db(), QStringLiteral("UPDATE PRODUCERS_ADDITIONAL_DETAILS SET account_no = :a WHERE pno = 3"),
                         {{QStringLiteral("a"), shown.at(1)}});
        store::fillStatementWorkTables(db(), {fortnight::kFrom, fortnight::kTo});
        QVERIFY(ui::showCrystalReport(name));
        const QString pdf = sandbox_->path(name + QStringLiteral(".pdf"));
        QVERIFY(reportScreen()->exportPdf(pdf));
        harness::keepForReader(pdf);
        const QString text = harness::pdfText(pdf);
        for (const QString &value : shown)
            QVERIFY2(text.contains(value), qPrintable(value + u'\n' + text));
    }

    // Buffalo totals 6.75 + 4 + 6 + 3 + 0 = 19.75 litres, shown as 19.8, and 1048.88 in amounts;
    // cow totals 19.5 litres and 683.125, shown as 683.13; recoveries come to 150 and 440 from the
    // per-line shares, 590 in all.
    void theAbstractTotalsEachMilkType()
    {
        store::fillStatementWorkTables(db(), {fortnight::kFrom, fortnight::kTo});
        QVERIFY(ui::showCrystalReport(QStringLiteral("ABSTRACT")));
        QStringList lines;
        for (const ui::ReportLine &line : reportScreen()->content().lines)
            lines << line.cells.join(u'|');
        QCOMPARE(lines.mid(0, 3),
                 QStringList({"B|19.8|1048.88|150.00", "C|19.5|683.13|440.00", "Grand Total|39.3|1732.01|590.00"}));
        // The abstract tables are followed by the sample sales section, with its heading and
        // column header.
        QCOMPARE(lines.mid(3, 2), QStringList({"SAMPLE SALES", "Session|Type|Ltrs|Amount"}));
    }

    void aBrokenTemplateSaysSoAndTheScreenStays()
    {
        // Overwrites the statement template with text that is not valid JSON before the button is
        // clicked.
        harness::writeFile(sandbox_->path(QStringLiteral("REPORTS/STATEMENT.json")), "{ not a template");
        QWidget *screen = openWithPeriod("RPT_STATEMENT");
        child<QPushButton>(screen, "Command1")->click();
        QCOMPARE(sandbox_->messages.size(), 1);
        QVERIFY(sandbox_->messages.first().text.startsWith(QStringLiteral("The report template STATEMENT")));
        // The statement screen stays open after the template error and is not closed along with
        // the failed report.
        QVERIFY(ui::openScreen(QStringLiteral("RPT_STATEMENT")));
        // The work tables were filled all the same.
        QCOMPARE(rowsOf(kStatementLines).size(), 11);
    }
};

// QTEST_MAIN builds the test's main function with an application object, which the widget screens
// need.
QTEST_MAIN(StatementTemplatesTest)
#include "tst_statement_templates.moc"
