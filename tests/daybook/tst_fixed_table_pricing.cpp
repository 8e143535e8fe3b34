// Fixed-table pricing, versions A and B, with cow_rate 250, buffalo_rate 600,
// buffalo_excess_fat_rate 0.08 and cow_excess_fat_rate 0.05. A rate of "-" means no rate:
// txtRate is not written.

#include "daybook/fixed_table_pricing.h"

#include <QTest>

using daybook::FixedTableRates;
using daybook::FixedTableVersion;

namespace {

// Shared by every test; the excess-FAT rates are optional and are reset one at a time further
// down.
const FixedTableRates kRates{600, 250, 0.08, 0.05};
// A rate of "-" means no rate, which is distinct from an empty rate string: an empty string is
// written to the box and left empty.
const QString kNoRate = QStringLiteral("-");

QString shown(const daybook::FixedTablePrice &price)
{
    return price.rate ? *price.rate : kNoRate;
}

} // namespace

// The pricing functions are pure, so no application object is created.
class FixedTablePricingTest : public QObject {
    Q_OBJECT
private slots:
    void cow_data();
    void cow();
    void buffalo_data();
    void buffalo();
    void excessFatIsHeldInSinglePrecision();
    void emptySettingsGiveNoRate();
    void otherMilkTypesEmptyTheRate();
};

void FixedTablePricingTest::cow_data()
{
    QTest::addColumn<QString>("fat");
    QTest::addColumn<QString>("lr");
    QTest::addColumn<QString>("versionA");
    QTest::addColumn<QString>("versionB");
    QTest::newRow("FAT 3.0 LR 24: 28.75 - 10")          << "3.0" << "24" << "18.75" << "18.75";
    QTest::newRow("FAT 2.8 LR 29: no trailing zero")     << "2.8" << "29" << "28.4" << "28.4";
    // FAT and LR are matched by value, not text, so 2.80 finds the 2.8 row and 24.0 the 24 column.
    QTest::newRow("FAT text 2.80 matches the row 2.8")   << "2.80" << "29" << "28.4" << "28.4";
    QTest::newRow("LR text 24.0 matches the column 24")  << "3.0" << "24.0" << "18.75" << "18.75";
    // A zero cell yields the rate "0", which is a written rate, not no rate.
    QTest::newRow("zero cell 3.6 / 22")                  << "3.6" << "22" << "0" << "0";
    // Below the table, version A writes 0 and version B writes an empty rate.
    QTest::newRow("below the table")                     << "2.75" << "24" << "0" << "";
    QTest::newRow("FAT 4.7: base stays at 4.5")          << "4.7" << "25" << "32.26" << "32.26";
    QTest::newRow("FAT 5.0 LR 22 is priced")             << "5.0" << "22" << "22.6" << "22.6";
    QTest::newRow("FAT 4.9 LR 22 is a zero cell")        << "4.9" << "22" << "0" << "0";
    QTest::newRow("row 5.0 falls from LR 26 to 27")      << "5.0" << "27" << "32.75" << "32.75";
    QTest::newRow("row 5.5 at LR 22")                    << "5.5" << "22" << "23.7" << "23.7";
    QTest::newRow("FAT 6.0 LR 26: excess 0.25")          << "6.0" << "26" << "33.1" << "33.1";
    QTest::newRow("above 5.5 differs from 5.5 at LR 22") << "5.6" << "22" << "24.55" << "24.55";
    QTest::newRow("FAT 5.55: single-precision excess")   << "5.55" << "24" << "32.33" << "32.33";
    // Version A prices LR above 30 from the column of 30; version B gives no rate there.
    QTest::newRow("LR 31 in the column of 30 in A")      << "3.0" << "31" << "28.9" << kNoRate;
    QTest::newRow("LR 30.5 in the column of 30 in A")    << "3.0" << "30.5" << "28.9" << kNoRate;
    QTest::newRow("above 5.5 and LR 31 in A")            << "6.0" << "31" << "33.1" << kNoRate;
    QTest::newRow("LR with a fraction")                  << "3.0" << "24.5" << kNoRate << kNoRate;
    QTest::newRow("FAT between the rows")                << "3.05" << "24" << kNoRate << kNoRate;
    QTest::newRow("LR below 22")                         << "6.0" << "21" << kNoRate << kNoRate;
    QTest::newRow("excess FAT that is no number")        << "6.0.1" << "26" << kNoRate << kNoRate;
}

void FixedTablePricingTest::cow()
{
    QFETCH(QString, fat);
    QFETCH(QString, lr);
    QFETCH(QString, versionA);
    QFETCH(QString, versionB);
    QCOMPARE(shown(daybook::oldCowTable(FixedTableVersion::A, fat, lr, kRates)), versionA);
    QCOMPARE(shown(daybook::oldCowTable(FixedTableVersion::B, fat, lr, kRates)), versionB);
}

void FixedTablePricingTest::buffalo_data()
{
    QTest::addColumn<QString>("fat");
    QTest::addColumn<float>("snf");
    QTest::addColumn<QString>("versionA");
    QTest::addColumn<QString>("versionB");
    // -1 stands in the data for a missing base rate, matching value_or(-1) below.
    QTest::addColumn<double>("baseRate"); // -1: not computed
    QTest::newRow("FAT 7.0 SNF 8.6")                  << "7.0" << 8.6f << "41.25" << "41.25" << 42.0;
    QTest::newRow("FAT 5.0 SNF 8.0")                  << "5.0" << 8.0f << "25" << "25" << 30.0;
    QTest::newRow("FAT 6.5 SNF 9.0: no premium")      << "6.5" << 9.0f << "39" << "39" << 39.0;
    QTest::newRow("FAT 6.5 SNF 9.7")                  << "6.5" << 9.7f << "39.35" << "39.35" << 39.0;
    QTest::newRow("FAT 7.0 SNF 10.7")                 << "7.0" << 10.7f << "42.85" << "42.85" << 42.0;
    // Version A prices SNF 11.0 the same as 10.7, while version B gives no rate.
    QTest::newRow("FAT 7.0 SNF 11.0")                 << "7.0" << 11.0f << "42.85" << kNoRate << 42.0;
    QTest::newRow("FAT 10.0 SNF 9.0")                 << "10.0" << 9.0f << "60" << "60" << 60.0;
    QTest::newRow("FAT 10.1 SNF 9.0: flat premium")   << "10.1" << 9.0f << "60.93" << "60.93" << 60.0;
    QTest::newRow("FAT 10.2 SNF 8.0: step and excess") << "10.2" << 8.0f << "55.16" << "55.16" << 60.0;
    QTest::newRow("FAT 10.5 SNF 9.4")                 << "10.5" << 9.4f << "61.25" << "61.25" << 60.0;
    QTest::newRow("FAT 10.5 SNF 11.0: flat in both")  << "10.5" << 11.0f << "61.25" << "61.25" << 60.0;
    // Below the FAT or SNF floor, version A writes 0 and version B writes an empty rate, with no
    // base rate in either.
    QTest::newRow("FAT below 5")                      << "4.9" << 9.0f << "0" << "" << -1.0;
    QTest::newRow("SNF below 8.0")                    << "5.0" << 7.9f << "0" << "" << -1.0;
}

void FixedTablePricingTest::buffalo()
{
    QFETCH(QString, fat);
    QFETCH(float, snf);
    QFETCH(QString, versionA);
    QFETCH(QString, versionB);
    QFETCH(double, baseRate);
    const auto a = daybook::oldBuffaloFormula(FixedTableVersion::A, fat, snf, kRates);
    const auto b = daybook::oldBuffaloFormula(FixedTableVersion::B, fat, snf, kRates);
    QCOMPARE(shown(a), versionA);
    QCOMPARE(shown(b), versionB);
    QCOMPARE(a.baseRate.value_or(-1), baseRate);
    // Version B leaves BaseRate alone where it gives no rate.
    QCOMPARE(b.baseRate.value_or(-1), versionB == kNoRate ? -1.0 : baseRate);
}

void FixedTablePricingTest::excessFatIsHeldInSinglePrecision()
{
    const auto cow = daybook::oldCowTable(FixedTableVersion::B, QStringLiteral("5.55"), QStringLiteral("24"), kRates);
    QVERIFY(cow.excessFatAmount);
    // 0.025 in single precision is a hair above 0.025, which carries 32.325 up to 32.33.
    QCOMPARE(*cow.excessFatAmount, 0.025f);
    // Widening to double shows that the stored float lies above 0.025.
    QVERIFY(double(*cow.excessFatAmount) > 0.025);
    const auto buffalo = daybook::oldBuffaloFormula(FixedTableVersion::A, QStringLiteral("10.1"), 9.0f, kRates);
    QCOMPARE(*buffalo.excessFatAmount, 0.08f);
    // The expected values fit an excess of tenths above the base times the rate. FAT 6 over 5.5 is
    // five tenths at 0.05, which is 0.25, and 5.55 gives 0.025.
    QCOMPARE(daybook::excessFatAmount(QStringLiteral("6"), 5.5, 0.05), std::optional<float>(0.25f));
    // FAT text that does not read as a number gives no excess, and in turn no rate.
    QCOMPARE(daybook::excessFatAmount(QStringLiteral("6.)"), 5.5, 0.05), std::nullopt);
}

void FixedTablePricingTest::emptySettingsGiveNoRate()
{
    // There is no floor at zero: cow_rate 0 at FAT 3.0 LR 24 gives -10.
    FixedTableRates zeroCow = kRates;
    zeroCow.cowRate = 0;
    QCOMPARE(shown(daybook::oldCowTable(FixedTableVersion::B, QStringLiteral("3.0"), QStringLiteral("24"), zeroCow)),
             QStringLiteral("-10"));

    // A default FixedTableRates has no settings, so priced cells give no rate.
    FixedTableRates empty;
    QCOMPARE(shown(daybook::oldCowTable(FixedTableVersion::B, QStringLiteral("3.0"), QStringLiteral("24"), empty)), kNoRate);
    // A zero cell needs no setting.
    QCOMPARE(shown(daybook::oldCowTable(FixedTableVersion::B, QStringLiteral("3.0"), QStringLiteral("22"), empty)),
             QStringLiteral("0"));
    // The missing cow excess rate only matters above FAT 5.5, which is why FAT 6.0 is used here.
    FixedTableRates noCowExcess = kRates;
    noCowExcess.cowExcessFatRate.reset();
    QCOMPARE(shown(daybook::oldCowTable(FixedTableVersion::A, QStringLiteral("6.0"), QStringLiteral("26"), noCowExcess)),
             kNoRate);
    FixedTableRates noBuffaloExcess = kRates;
    noBuffaloExcess.buffaloExcessFatRate.reset();
    QCOMPARE(shown(daybook::oldBuffaloFormula(FixedTableVersion::A, QStringLiteral("10.5"), 9.4f, noBuffaloExcess)),
             kNoRate);
    QCOMPARE(shown(daybook::oldBuffaloFormula(FixedTableVersion::A, QStringLiteral("7"), 8.6f, empty)), kNoRate);
}

void FixedTablePricingTest::otherMilkTypesEmptyTheRate()
{
    // An empty milk type writes an empty rate rather than no rate; COW and BUFFALO reach the table
    // and the formula respectively.
    const auto price = daybook::fixedTableRate(FixedTableVersion::B, QString(), QStringLiteral("3.0"),
                                               QStringLiteral("24"), 8.6f, kRates);
    QCOMPARE(price.rate, std::optional<QString>(QString()));
    QCOMPARE(shown(daybook::fixedTableRate(FixedTableVersion::B, QStringLiteral("COW"), QStringLiteral("3.0"),
                                           QStringLiteral("24"), 8.6f, kRates)),
             QStringLiteral("18.75"));
    QCOMPARE(shown(daybook::fixedTableRate(FixedTableVersion::B, QStringLiteral("BUFFALO"), QStringLiteral("7.0"),
                                           QStringLiteral("24"), 8.6f, kRates)),
             QStringLiteral("41.25"));
}

QTEST_APPLESS_MAIN(FixedTablePricingTest)
#include "tst_fixed_table_pricing.moc"
