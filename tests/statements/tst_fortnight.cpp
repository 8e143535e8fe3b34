// The fortnight period rule: the To date and the fortnight before it, from a From date
// on day 1 or 16, and the refusal of any other day.

#include "statements/fortnight.h"

#include <QTest>

// Table checks of the fortnight rule: the periods a valid start gives, and the starts it refuses.
class FortnightTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a start day, the end of its fortnight, and the fortnight before it. A start
    // on the 1st ends on the 15th, and the previous fortnight runs from the 16th to the end of the
    // month before. A start on the 16th ends on the month's last day, and the previous fortnight
    // is the 1st to the 15th.
    void period_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QDate>("previousFrom");
        QTest::addColumn<QDate>("previousTo");
        QTest::newRow("first half of March in a leap year")
            << QDate(2024, 3, 1) << QDate(2024, 3, 15) << QDate(2024, 2, 16) << QDate(2024, 2, 29);
        QTest::newRow("first half of March after a short February")
            << QDate(2023, 3, 1) << QDate(2023, 3, 15) << QDate(2023, 2, 16) << QDate(2023, 2, 28);
        QTest::newRow("second half of February in a common year")
            << QDate(2023, 2, 16) << QDate(2023, 2, 28) << QDate(2023, 2, 1) << QDate(2023, 2, 15);
        QTest::newRow("second half of February in a leap year")
            << QDate(2024, 2, 16) << QDate(2024, 2, 29) << QDate(2024, 2, 1) << QDate(2024, 2, 15);
        // Day 1 of January reaches back across the year: 16/12 to 31/12 of the year before.
        QTest::newRow("first half of January reaches back into December")
            << QDate(2024, 1, 1) << QDate(2024, 1, 15) << QDate(2023, 12, 16) << QDate(2023, 12, 31);
        QTest::newRow("second half of January")
            << QDate(2024, 1, 16) << QDate(2024, 1, 31) << QDate(2024, 1, 1) << QDate(2024, 1, 15);
        QTest::newRow("second half of a 30-day month")
            << QDate(2024, 4, 16) << QDate(2024, 4, 30) << QDate(2024, 4, 1) << QDate(2024, 4, 15);
        QTest::newRow("first half of May after a 30-day April")
            << QDate(2024, 5, 1) << QDate(2024, 5, 15) << QDate(2024, 4, 16) << QDate(2024, 4, 30);
        QTest::newRow("second half of December stays in its year")
            << QDate(2023, 12, 16) << QDate(2023, 12, 31) << QDate(2023, 12, 1) << QDate(2023, 12, 15);
        // 2100 is divisible by 100 but not 400, so February has 28 days. 2000 is divisible by 400
        // and has 29.
        QTest::newRow("2100 is no leap year: second half of February")
            << QDate(2100, 2, 16) << QDate(2100, 2, 28) << QDate(2100, 2, 1) << QDate(2100, 2, 15);
        QTest::newRow("2100 is no leap year: first half of March")
            << QDate(2100, 3, 1) << QDate(2100, 3, 15) << QDate(2100, 2, 16) << QDate(2100, 2, 28);
        QTest::newRow("2000 is a leap year")
            << QDate(2000, 2, 16) << QDate(2000, 2, 29) << QDate(2000, 2, 1) << QDate(2000, 2, 15);
    }

    void period()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QDate, previousFrom);
        QFETCH(QDate, previousTo);
        // The predicate and fortnightDates are checked to agree, and the optional is dereferenced
        // only after has_value().
        QVERIFY(statements::isFortnightStart(from));
        const auto period = statements::fortnightDates(from);
        QVERIFY(period.has_value());
        QCOMPARE(period->from, from);
        QCOMPARE(period->to, to);
        QCOMPARE(period->previousFrom, previousFrom);
        QCOMPARE(period->previousTo, previousTo);
    }

    // Refused starts are the 15th, the 2nd, the 17th, a month's 31st, and a null QDate.
    void refused_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::newRow("the 15th") << QDate(2024, 3, 15);
        QTest::newRow("the 2nd") << QDate(2024, 3, 2);
        QTest::newRow("the 17th") << QDate(2024, 3, 17);
        QTest::newRow("the last day of a month") << QDate(2024, 3, 31);
        QTest::newRow("no date") << QDate();
    }

    void refused()
    {
        QFETCH(QDate, from);
        QVERIFY(!statements::isFortnightStart(from));
        QVERIFY(!statements::fortnightDates(from).has_value());
        // The refusal message is a fixed constant and does not depend on the row.
        QCOMPARE(statements::kFromDateMustBe1Or16, QStringLiteral("From Date Must Be 1 Or 16"));
    }
};

// No widgets are involved, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(FortnightTest)
#include "tst_fortnight.moc"
