// The rules of the bonus: which figures a screen refuses, a producer's bonus on each
// basis, and how the receipts of the period fall into producers' sums.

#include "bonus/bonus_basis.h"
#include "bonus/bonus_lists.h"
#include "bonus_society.h"
#include "sandbox.h"
#include "services/sql.h"

#include <QTest>

using namespace bonus;

class BonusRulesTest : public QObject {
    Q_OBJECT

private slots:
    void figureRefusal_data()
    {
        QTest::addColumn<int>("basis");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("message");
        QTest::newRow("litres, empty") << int(Basis::PerLitre) << ""
                                       << "Enter Rs Per Liter";
        QTest::newRow("litres, 0") << int(Basis::PerLitre) << "0"
                                   << "Enter Rs Per Liter";
        QTest::newRow("litres, 0.5 passes") << int(Basis::PerLitre) << "0.5"
                                            << "";
        QTest::newRow("percentage, 00") << int(Basis::Percentage) << "00"
                                        << "Enter %";
        QTest::newRow("percentage, 2.5 passes") << int(Basis::Percentage) << "2.5"
                                                << "";
        QTest::newRow("fortnights, 0") << int(Basis::Fortnights) << "0"
                                       << "Enter No Of Months";
        QTest::newRow("fortnights, blank 0") << int(Basis::Fortnights) << " 0"
                                             << "Enter No Of Months";
        QTest::newRow("fortnights, ()") << int(Basis::Fortnights) << "()"
                                        << "Enter No Of Months";
        QTest::newRow("fortnights, 024 passes") << int(Basis::Fortnights) << "024"
                                                << "";
    }
    void figureRefusal()
    {
        QFETCH(int, basis);
        QFETCH(QString, figure);
        QFETCH(QString, message);
        // figureRefusal yields an optional message, and an accepted figure maps to an empty
        // string, so the "passes" rows expect "". The rows show that "00", " 0" with a leading
        // blank, and "()" are refused like 0, while "024" is accepted.
        QCOMPARE(bonus::figureRefusal(Basis(basis), figure).value_or(QString()), message);
    }

    void producerBonus_data()
    {
        QTest::addColumn<int>("basis");
        QTest::addColumn<float>("ltrs");
        QTest::addColumn<float>("amount");
        QTest::addColumn<double>("figure");
        QTest::addColumn<double>("bonus");
        // The expected bonus widens the float litres unchanged, so 1000.04f times 0.5 is compared,
        // not the decimal 1000.04 times 0.5. Any rounding of the litres before multiplying would
        // fail this row.
        QTest::newRow("0.5 per litre on the unrounded litres")
            << int(Basis::PerLitre) << 1000.04f << 0.0f << 0.5 << double(1000.04f) * 0.5;
        QTest::newRow("2.5 % of 1000") << int(Basis::Percentage) << 0.0f << 1000.0f << 2.5 << 25.0;
        // The fortnights basis divides the amount by the figure: 1000 / 24 is 41.666…, kept
        // unrounded here.
        QTest::newRow("1000 over 24 fortnights") << int(Basis::Fortnights) << 0.0f << 1000.0f << 24.0 << 1000.0 / 24;
    }
    void producerBonus()
    {
        QFETCH(int, basis);
        QFETCH(float, ltrs);
        QFETCH(float, amount);
        QFETCH(double, figure);
        QFETCH(double, bonus);
        // QCOMPARE on doubles uses Qt's fuzzy comparison, so the float-to-double widening in the
        // expected values must match the function's own path, not equal digits.
        QCOMPARE(bonus::producerBonus(Basis(basis), ltrs, amount, figure), bonus);
    }

    // Every producer's receipts are his own and all of them count: producer 0's first
    // receipt too, and a producer number beyond 32767 stays itself.
    void producersSummedWhole()
    {
        harness::Sandbox sandbox;
        sandbox.openDatabases();
        bonus_society::build();
        // The empty third member and false take in receipts of every kind; the period is the
        // fixture's month.
        const auto groups = producerGroups(services::mainDb(), {bonus_society::kFrom, bonus_society::kTo, {}, false});
        QStringList seen;
        for (const ProducerGroup &g : groups)
            seen << QStringLiteral("%1 %2 %3 %4").arg(g.producerNo).arg(g.name).arg(g.ltrs).arg(g.amount);
        // The groups come out in producer order, with producer 0 first and 40000 last as itself.
        // Producer 6 keeps a group of 0 litres because his one receipt has an amount.
        QCOMPARE(seen, QStringList({"0 NAGAMMA 5 200", "1 RAMA KRISHNA REDDY 12.5 604.25", "2 SITA DEVI 4.5 157.625",
                                    "3 O'BRIEN GOPAL 6 340", "5 VENKATA SUBBAIAH NAIDU 3 150.005", "6 GANGA 0 20",
                                    "7 LAXMI 12.25 1000", "40000 BHASKAR 1.25 60.125"}));
        const auto litresOnly =
            producerGroups(services::mainDb(), {bonus_society::kFrom, bonus_society::kTo, QStringLiteral("C"), true});
        QCOMPARE(litresOnly.size(), 2);
        QCOMPARE(litresOnly.at(0).producerNo, 1);
        QCOMPARE(litresOnly.at(1).producerNo, 2);
    }

    // A producer's receipts are added to his single-precision sums by date, then in the
    // order they were stored, whatever order the day book holds them in; his name is the
    // one on the first of them. Producer numbers with a fraction fall into the whole
    // number they round to, each number's receipts summed after the lower number's.
    // 16777216 + 1 is 16777216 in single precision, so the order shows in the sums.
    void producerSumsFollowTheDates_data()
    {
        QTest::addColumn<QList<double>>("producers");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<QStringList>("groups");
        const QString first = QStringLiteral("2024-03-01"), later = QStringLiteral("2024-03-20");
        // Producer 5's two later receipts of 1 are stored before his first-dated 16777216. Summed
        // by date, that gives 16777216 + 1 + 1, and each + 1 is lost in float, leaving 16777216.
        // The name P3 is the first-dated receipt, the third stored.
        QTest::newRow("stored after later receipts")
            << QList<double>{5, 5, 5, 9} << QStringList{later, later, first, first} << QList<double>{1, 1, 16777216, 3}
            << QStringList{"5 P3 16777216", "9 P4 3"};
        // On one day the stored order holds: 1 + 1 is 2, then 2 + 16777216 is 16777218, which
        // single precision can hold.
        QTest::newRow("one day in the order stored") << QList<double>{5, 5, 5} << QStringList{first, first, first}
                                                     << QList<double>{1, 1, 16777216} << QStringList{"5 P1 16777218"};
        // 5.25 rounds to 5, but producer 5's own receipts are summed first: 1 + 1 is 2, then
        // 5.25's 16777216 gives 16777218. The name P2 is producer 5's first receipt.
        QTest::newRow("a fraction rounds to its producer")
            << QList<double>{5.25, 5, 5, 6} << QStringList{first, later, later, first}
            << QList<double>{16777216, 1, 1, 2} << QStringList{"5 P2 16777218", "6 P4 2"};
    }
    void producerSumsFollowTheDates()
    {
        QFETCH(QList<double>, producers);
        QFETCH(QStringList, dates);
        QFETCH(QList<double>, amounts);
        QFETCH(QStringList, groups);
        harness::Sandbox sandbox;
        sandbox.openDatabases();
        // Each receipt is named P1, P2 and so on by its stored position, so a group's name shows
        // which receipt the code took as first.
        for (qsizetype i = 0; i < producers.size(); ++i)
            bonus_society::receipt({QDate::fromString(dates.at(i), Qt::ISODate), producers.at(i),
                                    qPrintable(QStringLiteral("P%1").arg(i + 1)), "B", 1, amounts.at(i)});
        QStringList seen;
        for (const ProducerGroup &g :
             producerGroups(services::mainDb(), {bonus_society::kFrom, bonus_society::kTo, {}, false}))
            seen << QStringLiteral("%1 %2 %3").arg(g.producerNo).arg(g.name).arg(double(g.amount), 0, 'f', 0);
        QCOMPARE(seen, groups);
    }

    // A day book that cannot be read is an error the screen shows, never an empty bonus.
    void unreadableDayBookIsAnError()
    {
        harness::Sandbox sandbox;
        sandbox.openDatabases();
        // Renaming the day book table makes producerGroups' query fail, so no receipts can be
        // read.
        services::runSql(services::mainDb(), QStringLiteral("ALTER TABLE MILK_RECEIPTS RENAME TO OLD_RECEIPTS"));
        QVERIFY_THROWS_EXCEPTION(
            services::SqlError,
            producerGroups(services::mainDb(), {bonus_society::kFrom, bonus_society::kTo, {}, false}));
        try {
            producerGroups(services::mainDb(), {bonus_society::kFrom, bonus_society::kTo, {}, false});
        } catch (const services::SqlError &e) {
            QVERIFY(e.message.contains(QStringLiteral("MILK_RECEIPTS")));
        }
    }

    // Litres of 12.25 are 12.2 in a rounded row and 12.3 in a row of fixed texts.
    void rowsRoundByTheBasis_data()
    {
        QTest::addColumn<int>("basis");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<double>("ltrs");
        QTest::addColumn<double>("bonus");
        // Producer 7's 12.25 litres round half to even to 12.2, and 12.25 × 0.5 = 6.125 rounds to
        // 6.12.
        QTest::newRow("litres: ties to even") << int(Basis::PerLitre) << "0.5" << 12.2 << 6.12;
        // 2.5 % of producer 7's amount of 1000 is 25.
        QTest::newRow("percentage: ties to even") << int(Basis::Percentage) << "2.5" << 12.2 << 25.0;
        // 1000 / 24 = 41.666… gives 41.67, and 12.25 rounds away from zero to 12.3.
        QTest::newRow("fortnights: ties away from zero") << int(Basis::Fortnights) << "24" << 12.3 << 41.67;
    }
    void rowsRoundByTheBasis()
    {
        QFETCH(int, basis);
        QFETCH(QString, figure);
        QFETCH(double, ltrs);
        QFETCH(double, bonus);
        harness::Sandbox sandbox;
        sandbox.openDatabases();
        bonus_society::build();
        BonusRequest request;
        request.from = bonus_society::kFrom;
        request.to = bonus_society::kTo;
        request.kind = Kind::Buffalo;
        request.figureText = figure;
        request.bankName = bonus_society::kStMarys;
        // ViewKeep::Bank is passed, and result.totals must be set for the view to count as made.
        const ViewResult result = runBonusView(services::mainDb(), Basis(basis), request, ViewKeep::Bank);
        QVERIFY(result.totals);
        // Producer 7's row is read back from the work table that runBonusView fills. milk_type
        // carries the bank name and milk_session a text whose leading zeros must survive.
        QSqlQuery row = services::runSql(services::mainDb(), QStringLiteral(R"(
            SELECT ltrs, lr, milk_type, milk_session FROM MILK_RECEIPTS_REPORT WHERE producer_no = 7)"));
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toDouble(), ltrs);
        QCOMPARE(row.value(1).toDouble(), bonus);
        QCOMPARE(row.value(2).toString(), bonus_society::kStMarys);
        QCOMPARE(row.value(3).toString(), QStringLiteral("0005550007"));
    }
};

QTEST_MAIN(BonusRulesTest)
#include "tst_bonus_rules.moc"
