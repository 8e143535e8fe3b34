// The fortnight statement, the payment pages, the bank lists and the bulk-transfer
// sheet over one fortnight of a small society, line for line against golden files.

#include "fortnight_society.h"
#include "sandbox.h"
#include "services/database.h"
#include "services/sql.h"
#include "statements/bank_lists.h"
#include "statements/payments_report.h"
#include "statements/statement_report.h"
#include "store/statements.h"

#include <QSqlRecord>
#include <QTest>

using namespace statements;

namespace {

// Reads each remaining row of the query and joins that row's cells, as strings, with tabs, keeping
// the query's row order. The result is one line per row, which can be compared against a golden
// file line by line. A query with no rows gives an empty list.
QStringList rowsOf(QSqlQuery query)
{
    QStringList rows;
    while (query.next()) {
        QStringList cells;
        for (int i = 0; i < query.record().count(); ++i)
            cells << query.value(i).toString();
        rows << cells.join(u'\t');
    }
    return rows;
}

// Every test reads and writes the main database, which the sandbox opens in init().
QSqlDatabase db()
{
    return services::mainDb();
}

} // namespace

// Qt Test runs each private slot as a test function. A slot named with `_data` feeds rows to the
// slot of the same name without it, so each row of a `_data` slot becomes its own run of that
// test.
class StatementListsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<harness::Sandbox> sandbox_;

private slots:
    // Runs before every test function: a fresh sandbox, then its databases, then the fortnight's
    // society. The data must be built after the databases are opened, because building writes into
    // them. Every test therefore starts from the same rows.
    void init()
    {
        sandbox_ = std::make_unique<harness::Sandbox>();
        sandbox_->openDatabases();
        fortnight::build();
    }
    // Dropping the sandbox after each test keeps a dropped table or an updated row from reaching
    // the next test.
    void cleanup() { sandbox_.reset(); }

    // Each row gives litres, amount and the expected rate. For example, 420.1 / 8 = 52.5125, which
    // is expected as 52.51 at two places. Zero litres must give 0 instead of a division, and a
    // zero amount gives 0 as well.
    void averageRate_data()
    {
        QTest::addColumn<double>("ltrs");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("rate");
        QTest::newRow("two places, ties to even") << 8.0 << 420.1 << 52.51;
        QTest::newRow("no amount") << 5.0 << 0.0 << 0.0;
        QTest::newRow("no litres to divide by") << 0.0 << 10.0 << 0.0;
    }
    void averageRate()
    {
        QFETCH(double, ltrs);
        QFETCH(double, amount);
        QFETCH(double, rate);
        QCOMPARE(statements::averageRate(ltrs, amount), rate);
    }

    // Enum values travel through the data table as ints and are cast back in `statement()`. The
    // first two rows both pass a producer range of 0 to 0 and differ only in form. The third row
    // narrows the statement to cow milk for producers 2 to 4.
    void statement_data()
    {
        QTest::addColumn<int>("milk");
        QTest::addColumn<int>("form");
        QTest::addColumn<double>("producerFrom");
        QTest::addColumn<double>("producerTo");
        QTest::addColumn<QString>("golden");
        QTest::newRow("both milks in the list")
            << int(MilkChoice::BuffaloAndCow) << int(ReportForm::View) << 0.0 << 0.0 << "statement_view_both.txt";
        QTest::newRow("both milks printed")
            << int(MilkChoice::BuffaloAndCow) << int(ReportForm::Print) << 0.0 << 0.0 << "statement_print_both.txt";
        QTest::newRow("cow printed for producers 2 to 4")
            << int(MilkChoice::Cow) << int(ReportForm::Print) << 2.0 << 4.0 << "statement_print_cow_2_4.txt";
    }
    void statement()
    {
        QFETCH(int, milk);
        QFETCH(int, form);
        QFETCH(double, producerFrom);
        QFETCH(double, producerTo);
        QFETCH(QString, golden);
        // The request always spans the fortnight's fixed period. Only the milk and the producer
        // range vary, and the form picks the list lines or the printed lines.
        const StatementRequest request{fortnight::kFrom, fortnight::kTo, MilkChoice(milk), producerFrom, producerTo};
        QVERIFY(fortnight::matchesGolden(statementLines(db(), request, ReportForm(form)), golden));
    }

    void payments_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("golden");
        QTest::newRow("pages in the list") << int(ReportForm::View) << "payments_view.txt";
        QTest::newRow("pages printed") << int(ReportForm::Print) << "payments_print.txt";
    }
    void payments()
    {
        QFETCH(int, form);
        QFETCH(QString, golden);
        // Both forms cover producers 1 to 7 over the same fortnight, so the two golden files
        // differ only in layout.
        const PaymentsRequest request{fortnight::kFrom, fortnight::kTo, 1, 7};
        QVERIFY(fortnight::matchesGolden(paymentLines(db(), request, ReportForm(form)), golden));
    }

    // Only the Statement family names a bank. The NoAccount and All rows pass an empty bank. The
    // St Mary's row checks that a bank name containing an apostrophe still selects that bank's
    // producers.
    void bankViews_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("sign");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("golden");
        QTest::newRow("statement (+) of a bank")
            << int(BankListFamily::Statement) << int(Sign::Plus) << fortnight::kAndhra << "view_statement_plus.txt";
        QTest::newRow("statement (-) of a bank")
            << int(BankListFamily::Statement) << int(Sign::Minus) << fortnight::kAndhra << "view_statement_minus.txt";
        QTest::newRow("statement (-) of a bank with an apostrophe")
            << int(BankListFamily::Statement) << int(Sign::Minus) << fortnight::kStMarys
            << "view_statement_minus_st_marys.txt";
        QTest::newRow("no account (+)") << int(BankListFamily::NoAccount) << int(Sign::Plus) << QString()
                                        << "view_no_account_plus.txt";
        QTest::newRow("all (+)") << int(BankListFamily::All) << int(Sign::Plus) << QString() << "view_all_plus.txt";
        QTest::newRow("all (-)") << int(BankListFamily::All) << int(Sign::Minus) << QString() << "view_all_minus.txt";
    }
    void bankViews()
    {
        QFETCH(int, family);
        QFETCH(int, sign);
        QFETCH(QString, bank);
        QFETCH(QString, golden);
        // `runBankView` fills the stored list view and returns the total as text. The expected
        // lines put "Total Amount : " plus that total first, then the view's rows, so one golden
        // file checks both the total and the rows.
        const QString total =
            runBankView(db(), BankListFamily(family), Sign(sign), {fortnight::kFrom, fortnight::kTo, bank});
        const QStringList lines =
            QStringList{QStringLiteral("Total Amount : ") + total} + rowsOf(store::bankListView(db()));
        QVERIFY(fortnight::matchesGolden(lines, golden));
    }

    void bankPrints_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("sign");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("golden");
        QTest::newRow("statement (+)") << int(BankListFamily::Statement) << int(Sign::Plus) << fortnight::kAndhra
                                       << "print_statement_plus.txt";
        QTest::newRow("statement (-)") << int(BankListFamily::Statement) << int(Sign::Minus) << fortnight::kAndhra
                                       << "print_statement_minus.txt";
        QTest::newRow("no account (+)") << int(BankListFamily::NoAccount) << int(Sign::Plus) << QString()
                                        << "print_no_account_plus.txt";
        QTest::newRow("no account (-)") << int(BankListFamily::NoAccount) << int(Sign::Minus) << QString()
                                        << "print_no_account_minus.txt";
        QTest::newRow("all (+) by bank") << int(BankListFamily::All) << int(Sign::Plus) << QString()
                                         << "print_all_plus.txt";
        QTest::newRow("all (-)") << int(BankListFamily::All) << int(Sign::Minus) << QString() << "print_all_minus.txt";
        // A bank name that matches no producer must still print, giving the lines kept in the
        // empty-statement golden file.
        QTest::newRow("a bank no producer holds") << int(BankListFamily::Statement) << int(Sign::Plus) << "NO SUCH BANK"
                                                  << "print_statement_empty.txt";
    }
    void bankPrints()
    {
        QFETCH(int, family);
        QFETCH(int, sign);
        QFETCH(QString, bank);
        QFETCH(QString, golden);
        // Prints return their lines directly rather than through a stored view, so no query is
        // needed here.
        QVERIFY(fortnight::matchesGolden(
            bankPrintLines(db(), BankListFamily(family), Sign(sign), {fortnight::kFrom, fortnight::kTo, bank}),
            golden));
    }

    void neftSheet()
    {
        // The transfer information is "MPFrom", the start date as ddMMyy, "To", then the end date
        // as ddMMyy. So 1 and 15 January 2019 give MPFrom010119To150119.
        QCOMPARE(transferInformation(QDate(2019, 1, 1), QDate(2019, 1, 15)), QStringLiteral("MPFrom010119To150119"));
        // `runNeftSheet` returns the total as text. Here the Andhra total is 664.38, while the St
        // Mary's total below reads "180" with no decimal part.
        QCOMPARE(runNeftSheet(db(), {fortnight::kFrom, fortnight::kTo, fortnight::kAndhra}), QStringLiteral("664.38"));
        QVERIFY(fortnight::matchesGolden(rowsOf(store::neftSheet(db())), QStringLiteral("neft_andhra.txt")));
        // A second bank replaces the first bank's rows.
        QCOMPARE(runNeftSheet(db(), {fortnight::kFrom, fortnight::kTo, fortnight::kStMarys}), QStringLiteral("180"));
        QVERIFY(fortnight::matchesGolden(rowsOf(store::neftSheet(db())), QStringLiteral("neft_st_marys.txt")));
    }

    // A details row without an account number: the prints write it as stored, the views
    // and the bulk-transfer sheet show "NA".
    void missingAccountNumber_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("shown");
        QTest::newRow("statement (+) printed, no number") << QVariant() << "print statement"
                                                          << "";
        QTest::newRow("all (+) printed, an empty number") << QVariant(QStringLiteral("")) << "print all"
                                                          << "";
        QTest::newRow("statement (+) viewed, no number") << QVariant() << "view"
                                                         << "NA";
        QTest::newRow("bulk-transfer sheet, an empty number") << QVariant(QStringLiteral("")) << "sheet"
                                                              << "NA";
    }
    // A null account number and an empty one are each tried on the print, view and sheet paths.
    void missingAccountNumber()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, list);
        QFETCH(QString, shown);
        // Only producer 1's details row is changed. The lines are then searched for that
        // producer's name, RAMA KRISHNA.
        services::runSql(db(), QStringLiteral("UPDATE PRODUCERS_ADDITIONAL_DETAILS SET account_no = :a WHERE pno = 1"),
                         {{QStringLiteral("a"), stored}});
        const BankListRequest request{fortnight::kFrom, fortnight::kTo, fortnight::kAndhra};
        QStringList lines;
        // The account number is tab field 4 (counting from 0) in the view rows and print lines, as
        // the view row "1, name, bank, IFSC, account, amount" shows. In the sheet rows it is field
        // 3.
        int field = 4;
        if (list == u"view") {
            runBankView(db(), BankListFamily::Statement, Sign::Plus, request);
            lines = rowsOf(store::bankListView(db()));
        } else if (list == u"sheet") {
            runNeftSheet(db(), request);
            lines = rowsOf(store::neftSheet(db()));
            field = 3;
        } else {
            lines = bankPrintLines(db(), list == u"print all" ? BankListFamily::All : BankListFamily::Statement,
                                   Sign::Plus, request);
        }
        const auto first = std::find_if(lines.cbegin(), lines.cend(),
                                        [](const QString &l) { return l.contains(QStringLiteral("RAMA KRISHNA")); });
        // On failure the message shows every line, so a missing or renamed producer can be seen at
        // once.
        QVERIFY2(first != lines.cend(), qPrintable(lines.join(u'\n')));
        // `section` with the same start and end picks exactly one tab field. An absent field gives
        // an empty string, which only the print rows expect.
        QCOMPARE(first->section(u'\t', field, field), shown);
    }

    void statementLinesWithRecoveryShares()
    {
        // Producer 8: three lines of which one has only a deleted receipt, and 100 of recoveries.
        fortnight::receipt({QDate(2024, 3, 10), "AM", 8, "B", 2, 7, 9, 100});
        // The two receipts differ only in session, so they form two lines for producer 8: AM and
        // PM, both of milk type B.
        fortnight::receipt({QDate(2024, 3, 10), "PM", 8, "B", 2, 7, 9, 100});
        // The deleted type C receipt still makes a third line, which is why the recovery is split
        // three ways.
        fortnight::receipt({QDate(2024, 3, 11), "AM", 8, "C", 1, 4, 8.5, 35, "Deleted"});
        fortnight::recovery(QDate(2024, 3, 12), 8, QStringLiteral("LOAN"), 100);
        // Refills STATEMENT_ABSTRACT_REPORT for the fortnight. The query below orders by producer,
        // session and type so that the golden comparison does not depend on insertion order.
        store::fillStatementLines(db(), {fortnight::kFrom, fortnight::kTo});
        QVERIFY(fortnight::matchesGolden(rowsOf(services::runSql(db(), QStringLiteral(R"(
            SELECT from_date, to_date, producer_no, producer_name, milk_session, milk_type, ltrs, amount, bank_name,
                   account_no, society_bank_name, society_account_no, Type, recovery_amount
            FROM STATEMENT_ABSTRACT_REPORT ORDER BY producer_no, milk_session, milk_type)"))),
                                         QStringLiteral("statement_lines.txt")));
        // Producer 8's 100 of recoveries is shared equally over his three lines: 100 / 3 =
        // 33.3333333333333.
        QCOMPARE(
            services::scalar(
                db(), QStringLiteral("SELECT recovery_amount FROM STATEMENT_ABSTRACT_REPORT WHERE producer_no = 8"))
                .toDouble(),
            33.3333333333333);

        // A period without receipts leaves no line; the society's blanks stand in for its bank,
        // and recoveries outside the period are no share.
        services::runSql(db(), QStringLiteral("DELETE FROM SOCIETY_MASTER"));
        // April holds no receipts. A count of 0 afterwards also shows that a fill replaces the
        // table's earlier rows instead of adding to them.
        store::fillStatementLines(db(), {QDate(2024, 4, 1), QDate(2024, 4, 15)});
        QCOMPARE(services::scalar(db(), QStringLiteral("SELECT count(*) FROM STATEMENT_ABSTRACT_REPORT")).toInt(), 0);
        // With SOCIETY_MASTER emptied, the one-day period of 4 March yields a single line. Its
        // society bank name is 25 underscores and its account is 22 underscores. The recovery
        // share is 0 because the recovery dated 12 March lies outside that day.
        store::fillStatementLines(db(), {QDate(2024, 3, 4), QDate(2024, 3, 4)});
        QCOMPARE(rowsOf(services::runSql(db(), QStringLiteral(R"(
            SELECT society_bank_name, society_account_no, recovery_amount FROM STATEMENT_ABSTRACT_REPORT)"))),
                 QStringList{QString(25, u'_') + u'\t' + QString(22, u'_') + QStringLiteral("\t0")});
    }

    // A line finds its producer's register row, details row and recoveries as the stored
    // producer number equals theirs: the first row of each, a number kept as text by its
    // text, and a receipt without a number nobody's. (Each line of a producer carries the same.)
    void statementLineFindsItsProducer_data()
    {
        // Each row holds setup SQL, the producer number as a QVariant so it can be a number, text
        // or NULL, and the one distinct line expected for that producer.
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QVariant>("producer");
        QTest::addColumn<QString>("line");
        // Producer 3 gets a second register row and a second details row after his first ones. The
        // line must keep the first rows' name, bank and account.
        QTest::newRow("later register and details rows are not his")
            << QStringList{"INSERT INTO PRODUCERS (pno, pname) VALUES (3, 'LATER NAME')",
                           "INSERT INTO PRODUCERS_ADDITIONAL_DETAILS (pno, bank_name, account_no) VALUES (3, 'X', '9')"}
            << QVariant(3.0) << "O'BRIEN GOPAL\tST. MARY'S BANK\t0005550001\t150";
        // A null name shows as "NA" while the bank and account still come through.
        QTest::newRow("a register row without a name") << QStringList{"UPDATE PRODUCERS SET pname = NULL WHERE pno = 2"}
                                                       << QVariant(2.0) << "NA\tANDHRA BANK\t0098765\t150";
        // A null bank shows as "NA", but an empty account number stays empty instead of becoming
        // "NA".
        QTest::newRow("a details row without a bank")
            << QStringList{"UPDATE PRODUCERS_ADDITIONAL_DETAILS SET bank_name = NULL, account_no = '' WHERE pno = 7"}
            << QVariant(7.0) << "VENKATA SUBBAIAH\tNA\t\t140";
        // The number 'P9' is stored as text in every table, and the line must still join the
        // receipt, register, details and recovery rows on that text.
        QTest::newRow("a producer number kept as text")
            << QStringList{"INSERT INTO MILK_RECEIPTS (receipt_date, milk_session, producer_no, milk_type, ltrs, "
                           "amount)"
                           " VALUES ('2024-03-02', 'AM', 'P9', 'B', 1, 10)",
                           "INSERT INTO PRODUCERS (pno, pname) VALUES ('P9', 'TEXT NUMBER')",
                           "INSERT INTO PRODUCERS_ADDITIONAL_DETAILS (pno, bank_name, account_no) VALUES ('P9', 'B9', "
                           "'A9')",
                           "INSERT INTO RECOVERIES_ENTRY (recovery_date, producer_no, recovery_name, amount)"
                           " VALUES ('2024-03-02', 'P9', 'LOAN', 30)"}
            << QVariant(QStringLiteral("P9")) << "TEXT NUMBER\tB9\tA9\t30";
        // Every row uses a NULL producer, yet nothing joins: name, bank and account are "NA" and
        // the recovery is 0.
        QTest::newRow("a receipt without a producer number")
            << QStringList{"INSERT INTO MILK_RECEIPTS (receipt_date, milk_session, producer_no, milk_type, ltrs, "
                           "amount)"
                           " VALUES ('2024-03-02', 'AM', NULL, 'B', 1, 10)",
                           "INSERT INTO PRODUCERS (pno, pname) VALUES (NULL, 'NOBODY')",
                           "INSERT INTO RECOVERIES_ENTRY (recovery_date, producer_no, recovery_name, amount)"
                           " VALUES ('2024-03-02', NULL, 'LOAN', 30)"}
            << QVariant() << "NA\tNA\tNA\t0";
    }
    void statementLineFindsItsProducer()
    {
        QFETCH(QStringList, setup);
        QFETCH(QVariant, producer);
        QFETCH(QString, line);
        // The setup statements run in order, before the fill, so later inserts can rely on earlier
        // ones.
        for (const QString &sql : setup)
            services::runSql(db(), sql);
        store::fillStatementLines(db(), {fortnight::kFrom, fortnight::kTo});
        // `IS`, unlike `=`, also matches when both sides are NULL, which lets the NULL-producer
        // row be selected. DISTINCT folds a producer's several lines into one, since each line
        // carries the same values.
        QCOMPARE(rowsOf(services::runSql(db(), QStringLiteral(R"(
            SELECT DISTINCT producer_name, bank_name, account_no, recovery_amount FROM STATEMENT_ABSTRACT_REPORT
            WHERE producer_no IS :producer)"),
                                         {{QStringLiteral("producer"), producer}})),
                 QStringList{line});
    }

    // A database made before the IFSC code existed lists its producers with "NA" there.
    void detailsWithoutIfscColumn()
    {
        // Dropping `ifsc_code` gives the details table the shape that the comment above describes
        // for older databases.
        services::runSql(db(), QStringLiteral("ALTER TABLE PRODUCERS_ADDITIONAL_DETAILS DROP COLUMN ifsc_code"));
        QCOMPARE(runBankView(db(), BankListFamily::Statement, Sign::Plus,
                             {fortnight::kFrom, fortnight::kTo, fortnight::kAndhra}),
                 QStringLiteral("664.38"));
        QCOMPARE(rowsOf(store::bankListView(db())),
                 QStringList{"1\tRAMA KRISHNA REDDY\tANDHRA BANK\tNA\t0012345678\t664.38"});
        // The second print line is the heading, which names the bank and shows "NA" where the IFSC
        // code would be.
        QCOMPARE(bankPrintLines(db(), BankListFamily::Statement, Sign::Plus,
                                {fortnight::kFrom, fortnight::kTo, fortnight::kAndhra})
                     .at(1),
                 QStringLiteral("Statement Of Producers Having A/C In 'ANDHRA BANK' IFSC Code: NA"));
    }

    void databaseErrorStopsTheList()
    {
        // Without RECOVERIES_ENTRY, both the bank view and the transfer sheet must throw SqlError
        // instead of returning a total.
        services::runSql(db(), QStringLiteral("DROP TABLE RECOVERIES_ENTRY"));
        QVERIFY_THROWS_EXCEPTION(services::SqlError, runBankView(db(), BankListFamily::All, Sign::Plus,
                                                                 {fortnight::kFrom, fortnight::kTo, {}}));
        QVERIFY_THROWS_EXCEPTION(services::SqlError,
                                 runNeftSheet(db(), {fortnight::kFrom, fortnight::kTo, fortnight::kAndhra}));
    }
};

// These tests drive no widgets, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(StatementListsTest)
#include "tst_statement_lists.moc"
