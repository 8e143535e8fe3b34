// The periodic reports and registers over one month of a small society, line for line
// against golden files, and the work tables their templates and grids read.

#include "registers/acquittance_register.h"
#include "registers/centre_register.h"
#include "registers/individual_report.h"
#include "registers/member_lists.h"
#include "registers/monthly_statement.h"
#include "registers_society.h"
#include "sandbox.h"
#include "services/database.h"
#include "services/numbers.h"
#include "services/schema.h"
#include "services/sql.h"

#include <QSqlRecord>
#include <QTest>

using namespace registers;

namespace {

// Every helper and test reaches the database through this one call, so it is used only after init
// has opened the sandbox's databases.
QSqlDatabase db()
{
    return services::mainDb();
}

// Runs the query and turns each row into its cells joined by '|', in the order the query returns
// them. A row of 7, a null and 2.5 becomes "7|NULL|2.5", so a test can compare a whole work table
// with one list of strings.
QStringList rowsOf(const QString &sql)
{
    QSqlQuery q = services::runSql(db(), sql);
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c)
            cells << (q.value(c).isNull() ? QStringLiteral("NULL") : q.value(c).toString());
        rows << cells.join(u'|');
    }
    return rows;
}

// Every range request covers the test month's fixed From and To dates. lo and hi bound the
// producer numbers: range(2, 3, Kind::Cow) covers producers 2 and 3.
RangeRequest range(double lo, double hi, Kind kind)
{
    return {month::kFrom, month::kTo, lo, hi, kind};
}

// Legacy requests cover January 2023; the others cover the test month. The dates go in twice, as
// QDate and as dd/MM/yyyy text, so 1 March 2024 is also "01/03/2024". The days and litres stay
// text, as typed in the boxes, because a blank or non-number box has its own meaning (see
// voterRules).
VoterRequest voterRequest(const QString &days, const QString &litres, Membership m, bool legacy)
{
    // The legacy branch and the day-book branch need their own periods, since the two read
    // different tables.
    const QDate from = legacy ? QDate(2023, 1, 1) : month::kFrom;
    const QDate to = legacy ? QDate(2023, 1, 31) : month::kTo;
    return {from,
            to,
            from.toString(QStringLiteral("dd/MM/yyyy")),
            to.toString(QStringLiteral("dd/MM/yyyy")),
            days,
            litres,
            m,
            legacy};
}

} // namespace

// Qt Test runs init before and cleanup after each test function and each data row. Every case
// therefore starts from a fresh sandbox and a freshly built month, and no test sees rows another
// test wrote.
class RegisterReportsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<harness::Sandbox> sandbox_;

private slots:
    void init()
    {
        // A new sandbox replaces the previous one, if any, before anything is opened.
        sandbox_ = std::make_unique<harness::Sandbox>();
        // The databases must be open before month::build, which writes the month's rows into them.
        sandbox_->openDatabases();
        month::build();
    }
    // Destroying the sandbox here ends each case, so the next init builds everything again.
    void cleanup() { sandbox_.reset(); }

    void monthly_data()
    {
        // Kind and form are stored as int and cast back in the test, so the enums need no metatype
        // registration to serve as columns.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("form");
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<QString>("golden");
        QTest::newRow("buffalo in the list")
            << int(Kind::Buffalo) << int(Form::View) << 1.0 << 9.0 << "monthly_view_buffalo.txt";
        QTest::newRow("cow printed for producers 2 to 3")
            << int(Kind::Cow) << int(Form::Print) << 2.0 << 3.0 << "monthly_print_cow_2_3.txt";
        QTest::newRow("both kinds in the list")
            << int(Kind::BuffaloAndCow) << int(Form::View) << 0.0 << 9.0 << "monthly_view_both.txt";
        QTest::newRow("both kinds printed")
            << int(Kind::BuffaloAndCow) << int(Form::Print) << 0.0 << 9.0 << "monthly_print_both.txt";
        // The ranges 50 to 60 hold no producer, so the last two rows check what the both-kinds
        // path and the one-kind path produce when nothing is selected.
        QTest::newRow("both kinds, nobody in the range")
            << int(Kind::BuffaloAndCow) << int(Form::Print) << 50.0 << 60.0 << "monthly_print_both_empty.txt";
        QTest::newRow("one kind, nobody in the range")
            << int(Kind::Buffalo) << int(Form::View) << 50.0 << 60.0 << "monthly_view_empty.txt";
    }
    void monthly()
    {
        QFETCH(int, kind);
        QFETCH(int, form);
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(QString, golden);
        const Report report = monthlyStatement(db(), range(lo, hi, Kind(kind)), Form(form));
        // Checked before the golden file, so a failed step is reported as such and not as a
        // mismatch of lines.
        QVERIFY(report.failedSteps.isEmpty());
        QVERIFY(month::matchesGolden(report.lines, golden));
    }

    // A producer's receipts of a kind are added up in the order the database walks the
    // period: by date, session, then as stored under the index the launcher makes, as
    // stored without it; a lower-case type counts as its kind. 1e16 + 1 is 1e16 in
    // double precision, so the order shows in the amount.
    void monthlySumsFollowTheDayBook_data()
    {
        QTest::addColumn<bool>("dateIndex");
        QTest::addColumn<QStringList>("receipts"); // date, session, type, amount, as stored
        QTest::addColumn<QString>("line");
        // By date the sum is 1e16 + 1, which stays 1e16, then less 1e16, giving 0. In the order
        // stored it is -1e16 + 1e16 = 0, then + 1, giving 1.
        const QStringList laterFirst{"2024-03-20 AM B -1e16", "2024-03-01 AM B 1e16", "2024-03-05 AM B 1"};
        // By date and session, the two AM amounts cancel to 0 and the PM 1 gives 1. In the order
        // stored, 1 + 1e16 is 1e16, and less 1e16 gives 0.
        const QStringList eveningFirst{"2024-03-01 PM B 1", "2024-03-01 AM B 1e16", "2024-03-01 AM B -1e16"};
        QTest::newRow("a later date stored first, by the index") << true << laterFirst << "1\t7\tNA\t\t3\t0";
        QTest::newRow("a later date stored first, as stored") << false << laterFirst << "1\t7\tNA\t\t3\t1";
        QTest::newRow("the evening stored first, by the index") << true << eveningFirst << "1\t7\tNA\t\t3\t1";
        QTest::newRow("the evening stored first, as stored") << false << eveningFirst << "1\t7\tNA\t\t3\t0";
        // The lower-case b must count as buffalo. Otherwise the sum would be 1e16 + 1, which
        // prints as 1e16, not 1.
        QTest::newRow("one session in the order stored")
            << true << QStringList{"2024-03-01 AM B 1e16", "2024-03-01 AM b -1e16", "2024-03-01 AM B 1"}
            << "1\t7\tNA\t\t3\t1";
        // The C receipt is left out: the 3 stays at three buffalo receipts, and 1e16 + 1 - 1e16
        // ends at 0.
        QTest::newRow("lower-case types among them")
            << true
            << QStringList{"2024-03-02 AM b 1e16", "2024-03-02 AM C 5", "2024-03-02 AM B 1", "2024-03-03 AM b -1e16"}
            << "1\t7\tNA\t\t3\t0";
    }
    void monthlySumsFollowTheDayBook()
    {
        QFETCH(bool, dateIndex);
        QFETCH(QStringList, receipts);
        QFETCH(QString, line);
        // The launcher's indexes are made before the receipts go in, for the rows that expect the
        // walk by index.
        if (dateIndex)
            services::schema::launcherIndexes(db());
        for (const QString &r : receipts) {
            // Each receipt text reads date, session, type and amount, separated by single spaces.
            const QStringList f = r.split(u' ');
            // The byte arrays are kept in named locals, so the char pointers handed to
            // month::receipt point into arrays that live through the call.
            const QByteArray session = f.at(1).toLatin1(), type = f.at(2).toLatin1();
            month::receipt({QDate::fromString(f.at(0), Qt::ISODate), session.constData(), 7, "P7", type.constData(), 1,
                            f.at(3).toDouble()});
        }
        const Report report = monthlyStatement(db(), range(7, 7, Kind::Buffalo), Form::View);
        QVERIFY(report.failedSteps.isEmpty());
        // Index 6 holds the first producer line of the list form; the lines before it belong to
        // the heading.
        QCOMPARE(report.lines.at(6), line);
    }

    // Both kinds list every producer with an active receipt of the range, also one whose
    // receipts are of neither kind: he takes his serial number but has no line.
    void bothKindsCountAProducerOfAnotherType()
    {
        // Type X is neither buffalo nor cow, yet the receipt makes producer 7 part of the range.
        month::receipt({QDate(2024, 3, 2), "AM", 7, "P7", "X", 4, 100});
        // A lower-case c counts as cow.
        month::receipt({QDate(2024, 3, 2), "AM", 8, "P8", "c", 2, 60});
        const Report report = monthlyStatement(db(), range(7, 8, Kind::BuffaloAndCow), Form::View);
        QVERIFY(report.failedSteps.isEmpty());
        // Producer 8 carries serial 2 because producer 7 took serial 1, though 7 prints no line.
        QCOMPARE(report.lines.at(6), QStringLiteral("2\t8\tNA\t0\t0\t2\t60\t2\t60"));
        // The rule follows at once, so no line for producer 7 appears after 8's.
        QCOMPARE(report.lines.at(7), rule(kMonthlyBothListRule));
        fillBothKindsRows(db(), range(7, 8, Kind::BuffaloAndCow));
        // The work table keeps producer 7 with zeros, while his printed report has no line. rowid
        // order shows the rows in the order the fill wrote them.
        QCOMPARE(rowsOf(QStringLiteral("SELECT producer_no, ltrs, fat, rate FROM MILK_RECEIPTS_REPORT ORDER BY rowid")),
                 (QStringList{QStringLiteral("7|0|0|0"), QStringLiteral("8|0|2|60")}));
    }

    void bothKindsRows()
    {
        fillBothKindsRows(db(), range(0, 9, Kind::BuffaloAndCow));
        // The rows come from the table that fillBothKindsRows has just filled, so the fill must
        // run first.
        QSqlQuery q = registers::bothKindsRows(db());
        QStringList rows;
        while (q.next()) {
            QStringList cells;
            // Only the first seven columns are read. toString turns a null into an empty text
            // here, unlike rowsOf.
            for (int c = 0; c < 7; ++c)
                cells << q.value(c).toString();
            rows << cells.join(u'|');
        }
        // In name order; the producer of 0 litres keeps his row, the one without a
        // register row is "NA".
        QCOMPARE(rows, (QStringList{QStringLiteral("4|LAXMI|0|0|0|0|0"), QStringLiteral("6|NA|3|0|150.005|0|150.005"),
                                    QStringLiteral("3|O'BRIEN GOPAL|7.5|1|412.5|35|447.5"),
                                    QStringLiteral("1|RAMA KRISHNA REDDY|11.75|3|618.875|105.5|724.375"),
                                    QStringLiteral("2|SITA DEVI|0|4.5|0|157.625|157.625")}));
    }

    // To is the month's last day and mid is its 15th. A From that is not the 1st gives no dates,
    // marked by an invalid To and mid. 2100 is divisible by 100 but not by 400, so its February
    // has 28 days.
    void monthDates_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QDate>("mid");
        QTest::newRow("31 days") << QDate(2024, 3, 1) << QDate(2024, 3, 31) << QDate(2024, 3, 15);
        QTest::newRow("30 days") << QDate(2024, 4, 1) << QDate(2024, 4, 30) << QDate(2024, 4, 15);
        QTest::newRow("February of a leap year") << QDate(2024, 2, 1) << QDate(2024, 2, 29) << QDate(2024, 2, 15);
        QTest::newRow("February of another year") << QDate(2023, 2, 1) << QDate(2023, 2, 28) << QDate(2023, 2, 15);
        QTest::newRow("February of 2100, no leap year")
            << QDate(2100, 2, 1) << QDate(2100, 2, 28) << QDate(2100, 2, 15);
        QTest::newRow("not the first") << QDate(2024, 3, 2) << QDate() << QDate();
    }
    void monthDates()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QDate, mid);
        const auto dates = registers::monthDates(from);
        // An invalid expected To stands for "no result", so one comparison covers both outcomes.
        QCOMPARE(dates.has_value(), to.isValid());
        if (dates) {
            QCOMPARE(dates->to, to);
            QCOMPARE(dates->mid, mid);
        }
    }

    void fortnight_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("golden");
        QTest::newRow("both kinds together in the list")
            << int(Kind::BuffaloAndCow) << int(Form::View) << "fortnight_view_both.txt";
        QTest::newRow("buffalo printed") << int(Kind::Buffalo) << int(Form::Print) << "fortnight_print_buffalo.txt";
    }
    void fortnight()
    {
        QFETCH(int, kind);
        QFETCH(int, form);
        QFETCH(QString, golden);
        // The fortnight is cut at 15 March, the mid date monthDates gives for this month.
        const Report report = fortnightStatement(db(), range(0, 9, Kind(kind)), QDate(2024, 3, 15), Form(form));
        QVERIFY(report.failedSteps.isEmpty());
        QVERIFY(month::matchesGolden(report.lines, golden));
    }

    void individual_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("golden");
        QTest::newRow("buffalo by session in the list")
            << int(Kind::Buffalo) << int(Form::View) << "individual_view_buffalo.txt";
        QTest::newRow("cow by session printed") << int(Kind::Cow) << int(Form::Print) << "individual_print_cow.txt";
        QTest::newRow("both kinds printed")
            << int(Kind::BuffaloAndCow) << int(Form::Print) << "individual_print_both.txt";
    }
    void individual()
    {
        QFETCH(int, kind);
        QFETCH(int, form);
        QFETCH(QString, golden);
        const Report report = individualReport(db(), range(0, 9, Kind(kind)), Form(form));
        QVERIFY(report.failedSteps.isEmpty());
        QVERIFY(month::matchesGolden(report.lines, golden));
    }

    void acquittance_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("golden");
        QTest::newRow("list: producers with litres") << int(Form::View) << "acquittance_view.txt";
        QTest::newRow("print: every producer with a receipt") << int(Form::Print) << "acquittance_print.txt";
    }
    void acquittance()
    {
        QFETCH(int, form);
        QFETCH(QString, golden);
        // Producers 1 to 6, both kinds, in each form.
        const Report report = acquittanceRegister(db(), range(1, 6, Kind::BuffaloAndCow), Form(form));
        QVERIFY(report.failedSteps.isEmpty());
        QVERIFY(month::matchesGolden(report.lines, golden));
    }

    void acquittanceRows()
    {
        // The net adds all of a producer's amounts. Rama Krishna Reddy has 408.875 + 105.5 + 210 =
        // 724.375, less 80, giving 644.375. Sita Devi has 70.125 + 87.5 = 157.625, less 300,
        // giving -142.375, so a net can fall below zero. A producer without recoveries keeps NULL
        // there but still gets a net equal to his amount, as for producer 6 with 150.005. Within a
        // producer, rows go by session and then by type.
        fillAcquittanceRows(db(), month::kFrom, month::kTo);
        // A second run leaves the same rows, numbered again from 1.
        fillAcquittanceRows(db(), month::kFrom, month::kTo);
        // The recoveries of the period sit on each producer's row with the highest
        // number; the deleted session keeps a row of 0; producer 9's recoveries and
        // his April milk are in no row. The same row carries his net: his amount of the
        // period less those recoveries.
        QCOMPARE(rowsOf(QStringLiteral(
                     "SELECT producer_no, producer_name, milk_session, milk_type, ltrs, amount, record_no, "
                     "recovery_amount, net_amount, from_date, to_date FROM AQUDANCE_REPORT ORDER BY record_no")),
                 (QStringList{
                     QStringLiteral("1|RAMA KRISHNA REDDY|AM|B|7.75|408.875|1|NULL|NULL|2024-03-01|2024-03-31"),
                     QStringLiteral("1|RAMA KRISHNA REDDY|AM|C|3|105.5|2|NULL|NULL|2024-03-01|2024-03-31"),
                     QStringLiteral("1|RAMA KRISHNA REDDY|PM|B|4|210|3|80|644.375|2024-03-01|2024-03-31"),
                     QStringLiteral("2|SITA DEVI|AM|C|2|70.125|4|NULL|NULL|2024-03-01|2024-03-31"),
                     QStringLiteral("2|SITA DEVI|PM|C|2.5|87.5|5|300|-142.375|2024-03-01|2024-03-31"),
                     QStringLiteral("3|O'BRIEN GOPAL|AM|B|6|330|6|NULL|NULL|2024-03-01|2024-03-31"),
                     QStringLiteral("3|O'BRIEN GOPAL|PM|B|1.5|82.5|7|NULL|NULL|2024-03-01|2024-03-31"),
                     QStringLiteral("3|O'BRIEN GOPAL|PM|C|1|35|8|50|397.5|2024-03-01|2024-03-31"),
                     QStringLiteral("4|LAXMI|AM|C|0|0|9|NULL|0|2024-03-01|2024-03-31"),
                     QStringLiteral("6|KOTAIAH|AM|B|3|150.005|10|NULL|150.005|2024-03-01|2024-03-31"),
                 }));
    }

    void centre_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("golden");
        QTest::newRow("buffalo in the list") << int(Kind::Buffalo) << int(Form::View) << "centre_view_buffalo.txt";
        QTest::newRow("buffalo printed, with the signatures")
            << int(Kind::Buffalo) << int(Form::Print) << "centre_print_buffalo.txt";
        // The cow printout ends at the rule, where the buffalo printout goes on to the signatures.
        QTest::newRow("cow printed, ending at the rule")
            << int(Kind::Cow) << int(Form::Print) << "centre_print_cow.txt";
    }
    void centre()
    {
        QFETCH(int, kind);
        QFETCH(int, form);
        QFETCH(QString, golden);
        const Report report = centreRegister(db(), month::kFrom, month::kTo, Kind(kind), Form(form));
        QVERIFY(report.failedSteps.isEmpty());
        QVERIFY(month::matchesGolden(report.lines, golden));
    }

    void centreRows()
    {
        // Only 1 to 7 March is filled, so later receipts of the month have no row.
        fillCentreRegisterRows(db(), QDate(2024, 3, 1), QDate(2024, 3, 7));
        // No ORDER BY is given, so the expected list follows the table's own order. kgs, FAT and
        // dairy_Rate are 0 in every row, and no date has a row without a receipt, which is why 3
        // March is absent.
        QCOMPARE(rowsOf(QStringLiteral("SELECT receipt_date, milk_session, milk_type, ltrs, dairy_amount, soc_ltrs, "
                                       "society_amount, kgs, FAT, dairy_Rate FROM DAIRY_INVOICE_REPORT")),
                 (QStringList{QStringLiteral("2024-03-01|AM|B|5.5|288.75|1|50|0|0|0"),
                              QStringLiteral("2024-03-01|PM|B|4|210|0.5|25|0|0|0"),
                              QStringLiteral("2024-03-02|AM|C|3|105.5|1|35|0|0|0"),
                              QStringLiteral("2024-03-04|AM|B|6|330|0|0|0|0|0"),
                              QStringLiteral("2024-03-04|PM|B|1.5|82.5|0|0|0|0|0"),
                              QStringLiteral("2024-03-05|PM|C|2.5|87.5|0|0|0|0|0")}));
    }

    void voterRules_data()
    {
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("litres");
        QTest::addColumn<QStringList>("listed");
        // Producer 1: 3 days (two sessions of the 1st count once), 14.75 litres;
        // 3: 2 days, 8.5 litres; 4: 1 day, 0 litres; 6: 1 day, 3 litres.
        QTest::newRow("exactly the days and litres") << "2"
                                                     << "8.5" << QStringList{"1", "3"};
        // A litres bound of 9 drops producer 3 with his 8.5 and keeps only producer 1 with 14.75.
        QTest::newRow("a litre short") << "2"
                                       << "9" << QStringList{"1"};
        QTest::newRow("three days") << "3"
                                    << "0" << QStringList{"1"};
        // Producer 1 has four sessions but only three dates, so a bound of 4 days lists nobody.
        QTest::newRow("two sessions of a date are one day") << "4"
                                                            << "0" << QStringList{};
        // Blank boxes list producer 4 too, though he has 0 litres.
        QTest::newRow("the opening blanks list everyone") << " "
                                                          << " " << QStringList{"1", "3", "4", "6"};
        // Days of 9 alone would list nobody. The blank litres box sets both bounds aside and lists
        // every member.
        QTest::newRow("one box not a number lists everyone") << "9"
                                                             << " " << QStringList{"1", "3", "4", "6"};
    }
    void voterRules()
    {
        QFETCH(QString, days);
        QFETCH(QString, litres);
        QFETCH(QStringList, listed);
        QStringList got;
        // Each voter's producer number is collected in the order voters returns them, so the
        // expected lists also check that order.
        for (const Voter &v : voters(db(), voterRequest(days, litres, Membership::Members, false)))
            got << QString::number(v.producer);
        QCOMPARE(got, listed);
    }

    // Producer 2 alone is a non-member here. Her 2 days and 4.5 litres are 2 + 2.5 from her AM and
    // PM receipts.
    void voterMembership()
    {
        QStringList got;
        for (const Voter &v :
             voters(db(), voterRequest(QStringLiteral(" "), QStringLiteral(" "), Membership::NonMembers, false)))
            got << QString::number(v.producer) + u':' + QString::number(v.days) + u':' + QString::number(v.ltrs);
        QCOMPARE(got, QStringList{QStringLiteral("2:2:4.5")});
    }

    // Legacy rows carry a time of day: a row at midnight on the To day is in the period,
    // and a date at two times is one day.
    void legacyVoterDays_data()
    {
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("voter");
        QTest::newRow("To on the day of the timed rows") << QDate(2023, 3, 31) << "3:3:24.7";
        QTest::newRow("To on the day after") << QDate(2023, 4, 1) << "3:4:26.9";
    }
    void legacyVoterDays()
    {
        QFETCH(QDate, to);
        QFETCH(QString, voter);
        // With To on 31 March, producer 3 has days 29, 30 and 31, and 8 + 8.2 + 5 + 3.5 = 24.7
        // litres, the 18:00 row included. With To on 1 April, the midnight row of that day adds a
        // fourth day and 2.2 litres, giving 26.9.
        for (const auto &[date, liters] : {std::pair{"2023-03-29 00:00:00", 8.0},
                                           {"2023-03-30 00:00:00", 8.2},
                                           {"2023-03-31 00:00:00", 5.0},
                                           {"2023-03-31 18:00:00", 3.5},
                                           {"2023-04-01 00:00:00", 2.2}})
            store::insertRow(db(), QStringLiteral("DAIRY"),
                             {{"date", QLatin1String(date)},
                              {"pno", 3},
                              {"pname", QStringLiteral("GOPAL")},
                              {"liters", liters},
                              {"cat", QStringLiteral("M")}});
        // The date texts are left empty and both boxes blank, so only the QDate bounds select the
        // rows.
        const VoterRequest request{
            QDate(2023, 3, 1),   to,  QString(), QString(), QStringLiteral(" "), QStringLiteral(" "),
            Membership::Members, true};
        QStringList got;
        for (const Voter &v : voters(db(), request))
            got << QString::number(v.producer) + u':' + QString::number(v.days) + u':' + services::fixedText(v.ltrs, 1);
        QCOMPARE(got, QStringList{voter});
    }

    void voterLists_data()
    {
        QTest::addColumn<bool>("legacy");
        QTest::addColumn<int>("membership");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("golden");
        QTest::newRow("legacy members in the list")
            << true << int(Membership::Members) << int(Form::View) << "voters_legacy_view_members.txt";
        QTest::newRow("legacy non-members printed")
            << true << int(Membership::NonMembers) << int(Form::Print) << "voters_legacy_print_non_members.txt";
        QTest::newRow("members of the day book printed")
            << false << int(Membership::Members) << int(Form::Print) << "voters_print_members.txt";
    }
    void voterLists()
    {
        QFETCH(bool, legacy);
        QFETCH(int, membership);
        QFETCH(int, form);
        QFETCH(QString, golden);
        // Bounds of 1 day and 1 litre apply to each of the three lists.
        const Report report = voterList(
            db(), voterRequest(QStringLiteral("1"), QStringLiteral("1"), Membership(membership), legacy), Form(form));
        QVERIFY(report.failedSteps.isEmpty());
        QVERIFY(month::matchesGolden(report.lines, golden));
    }

    void voterRows()
    {
        // The voters of a blank request are written to the receipts work table. Its columns hold
        // other data here: fat carries the days (3, 2, 1, 1), and ltrs the litres to one decimal,
        // so producer 1's 14.75 becomes 14.8.
        fillVoterRows(db(),
                      voters(db(), voterRequest(QStringLiteral(" "), QStringLiteral(" "), Membership::Members, false)));
        QCOMPARE(rowsOf(QStringLiteral("SELECT producer_no, producer_name, milk_session, milk_type, fat, ltrs "
                                       "FROM MILK_RECEIPTS_REPORT ORDER BY producer_no")),
                 (QStringList{QStringLiteral("1|RAMA KRISHNA REDDY|MALE|BC|3|14.8"),
                              QStringLiteral("3|O'BRIEN GOPAL|MALE|SC|2|8.5"), QStringLiteral("4|LAXMI|F|ST|1|0"),
                              QStringLiteral("6|KOTAIAH|NA|NA|1|3")}));
    }

    void producersList_data()
    {
        QTest::addColumn<int>("membership");
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("golden");
        QTest::newRow("members by number in the list") << int(Membership::Members) << int(ProducerOrder::ByProducer)
                                                       << int(Form::View) << "producers_view_members.txt";
        QTest::newRow("members and non-members by joining, printed")
            << int(Membership::Both) << int(ProducerOrder::ByJoining) << int(Form::Print)
            << "producers_print_all_by_doj.txt";
    }
    void producersList()
    {
        QFETCH(int, membership);
        QFETCH(int, order);
        QFETCH(int, form);
        QFETCH(QString, golden);
        // The registers:: prefix is needed because this slot has the same name.
        const Report report = registers::producersList(db(), Membership(membership), ProducerOrder(order), Form(form));
        QVERIFY(report.failedSteps.isEmpty());
        QVERIFY(month::matchesGolden(report.lines, golden));
    }

    void failedStepIsReported()
    {
        // Dropping the producers table makes the step that looks up names fail.
        services::runSql(db(), QStringLiteral("DROP TABLE PRODUCERS"));
        const Report report = monthlyStatement(db(), range(1, 9, Kind::Buffalo), Form::Print);
        // Exactly one step fails, and it is named by its description.
        QCOMPARE(report.failedSteps, QStringList{QStringLiteral("the producers' names")});
        // The report goes on with "NA" for every name.
        QVERIFY(report.lines.at(6).startsWith(QStringLiteral("1\t1\tNA\t")));
        // The user's message names each failed step by the same text.
        QVERIFY(failedStepsMessage(report.failedSteps).contains(QStringLiteral("the producers' names")));
    }
};

// Provides main with a QCoreApplication, so the tests run without a GUI.
QTEST_GUILESS_MAIN(RegisterReportsTest)
#include "tst_register_reports.moc"
