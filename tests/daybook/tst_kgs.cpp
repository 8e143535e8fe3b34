// The weight of a receipt: kilograms from litres by the CLR, and the kilograms of fat and
// SNF in them.

#include "daybook/kgs.h"

#include <QTest>

// Checks daybook::kgsFromLtrs against rows whose names give the CLR and how the kilograms round.
class KgsTest : public QObject {
    Q_OBJECT
private slots:
    void kgsFromLtrs_data();
    void kgsFromLtrs();
};

void KgsTest::kgsFromLtrs_data()
{
    QTest::addColumn<double>("ltrs");
    QTest::addColumn<double>("fat");
    QTest::addColumn<double>("snf");
    QTest::addColumn<double>("kgs");
    QTest::addColumn<double>("kgFat");
    QTest::addColumn<double>("kgSnf");
    // 20 l at CLR 29.6 is 20 × 1.0296 = 20.592 kg, expected as 21. The kilograms of fat and SNF
    // follow from the whole 21: 21 × 4% = 0.84 and 21 × 8.6% = 1.806, shown as 1.81.
    QTest::newRow("CLR 29.6, 20.592 kg goes up to 21") << 20.0 << 4.0 << 8.6 << 21.0 << 0.84 << 1.81;
    QTest::newRow("CLR 28.8, 10.288 kg stays at 10") << 10.0 << 4.5 << 8.5 << 10.0 << 0.45 << 0.85;
    QTest::newRow("102.96 kg rounds to a whole 103") << 100.0 << 3.0 << 8.4 << 103.0 << 3.09 << 8.65;
    QTest::newRow("half a kilogram goes up") << 17.0 << 4.5 << 8.5 << 18.0 << 0.81 << 1.53;
    // Zero litres give zero kilograms, and so zero fat and SNF.
    QTest::newRow("no litres") << 0.0 << 4.5 << 8.5 << 0.0 << 0.0 << 0.0;
}

void KgsTest::kgsFromLtrs()
{
    QFETCH(double, ltrs);
    QFETCH(double, fat);
    QFETCH(double, snf);
    QFETCH(double, kgs);
    QFETCH(double, kgFat);
    QFETCH(double, kgSnf);
    const daybook::KgsResult result = daybook::kgsFromLtrs(ltrs, fat, snf);
    QCOMPARE(result.kgs, kgs);
    QCOMPARE(result.kgFat, kgFat);
    QCOMPARE(result.kgSnf, kgSnf);
}

QTEST_GUILESS_MAIN(KgsTest)
#include "tst_kgs.moc"
