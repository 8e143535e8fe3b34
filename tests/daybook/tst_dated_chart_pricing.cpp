// Dated-chart pricing: the chart in force on the receipt date, and the rate, amount and
// SNF that a chart gives. The chart of the cases: buffalo milk at LR 28, FAT 9.9 rate 72
// and FAT 10.0 rate 73 (the highest FAT), snf 0.5 on both; one row at LR 27, FAT 9.9.

#include "daybook/dated_chart_pricing.h"
#include "sandbox.h"
#include "services/database.h"
#include "services/sql.h"
#include "settings/rate_chart_import.h"
#include "society.h"

#include <QTest>

using daybook::ChartRow;

namespace {

// Each row is FAT, SNF, LR, rate, matching the rate chart rows written later. The highest FAT,
// 10.0, has a row only at LR 28.
const QList<ChartRow> kChart{{9.9, 0.5, 28, 72}, {10.0, 0.5, 28, 73}, {9.9, 0.5, 27, 71}};
// Marks an amount or SNF that lookupChartRate leaves unset, so that an unset value does not
// compare equal to an empty one.
const QString kKept = QStringLiteral("<kept>");

} // namespace

class DatedChartPricingTest : public QObject {
    Q_OBJECT
private slots:
    void chartInForce_data();
    void chartInForce();
    void noDatesKeepTheChartInForce();
    void lookup_data();
    void lookup();
    void amountIsUnrounded_data();
    void amountIsUnrounded();
    void readsTheChartOfItsDateAndMilkType();
};

void DatedChartPricingTest::chartInForce_data()
{
    QTest::addColumn<QDate>("receipt");
    QTest::addColumn<QDate>("inForce"); // null: the zero date, no chart
    // The dates are passed latest first. The chart in force is the one with the latest date not
    // after the receipt date.
    const QDate first(2019, 4, 1), second(2019, 4, 16);
    QTest::newRow("between the dates")      << QDate(2019, 4, 15) << first;
    QTest::newRow("on the later date")      << second << second;
    QTest::newRow("after every date")       << QDate(2020, 1, 1) << second;
    // A receipt before every date gets an optional holding a null date, meaning no chart. An empty
    // date list gives nullopt instead, as the next test checks.
    QTest::newRow("before every date")      << QDate(2019, 3, 31) << QDate();
}

void DatedChartPricingTest::chartInForce()
{
    QFETCH(QDate, receipt);
    QFETCH(QDate, inForce);
    const QList<QDate> dates{QDate(2019, 4, 16), QDate(2019, 4, 1)};
    QCOMPARE(daybook::findEffectiveRateDate(dates, receipt), std::optional<QDate>(inForce));
}

void DatedChartPricingTest::noDatesKeepTheChartInForce()
{
    QCOMPARE(daybook::findEffectiveRateDate(QList<QDate>{}, QDate(2019, 4, 15)), std::nullopt);
}

void DatedChartPricingTest::lookup_data()
{
    QTest::addColumn<QString>("lr");
    QTest::addColumn<QString>("fat");
    QTest::addColumn<double>("paise"); // -1: no PAISE_AFTER_10_FAT row
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("snf");
    // Each amount is the rate times the 12.5 litres that every row passes: 73 × 12.5 = 912.5.
    QTest::newRow("the highest FAT")            << "28" << "10.0" << 0.3 << "73" << "912.5" << "9.6";
    QTest::newRow("a FAT of the chart")         << "28" << "9.9" << 0.3 << "72" << "900" << "9.58";
    QTest::newRow("FAT typed as 9.90")          << "28" << "9.90" << 0.3 << "72" << "900" << "9.58";
    // A FAT above the highest, 10.0, adds the premium for each tenth of excess. An excess of 0.4
    // is 4 steps: 73 + 4 × 0.3 = 74.2, and 74.2 × 12.5 = 927.5.
    QTest::newRow("excess 0.4: 4 steps")        << "28" << "10.4" << 0.3 << "74.2" << "927.5" << "9.68";
    // The excess is cut to whole tenths, so 0.25 counts as 2 steps: 73 + 2 × 0.3 = 73.6, and 73.6
    // × 12.5 = 920.
    QTest::newRow("excess 0.25 rounds to 0.2")  << "28" << "10.25" << 0.3 << "73.6" << "920" << "9.65";
    // Without a premium row, the highest FAT's rate of 73 is used as it stands; the SNF is still
    // given.
    QTest::newRow("no premium row")             << "28" << "10.4" << -1.0 << "73" << "912.5" << "9.68";
    // A FAT inside the chart's range that has no row of its own prices at 0 rather than leaving
    // the rate empty.
    QTest::newRow("within the chart, no row")   << "28" << "9.95" << 0.3 << "0" << "0" << "9.09";
    // With no row for the LR, the rate is empty and neither the amount nor the SNF is set.
    QTest::newRow("LR not in the chart")        << "29" << "10.0" << 0.3 << "" << kKept << kKept;
    QTest::newRow("LR that is no number")       << "(28" << "10.0" << 0.3 << "" << kKept << kKept;
    // Never the premium alone as the price of a litre.
    QTest::newRow("excess without a row at the highest FAT") << "27" << "10.4" << 0.3 << "" << kKept << kKept;
    // A FAT that is not a number still prices at 0, but the SNF is left unset.
    QTest::newRow("FAT that is no number: no SNF") << "28" << "9.9." << 0.3 << "0" << "0" << kKept;
}

void DatedChartPricingTest::lookup()
{
    QFETCH(QString, lr);
    QFETCH(QString, fat);
    QFETCH(double, paise);
    QFETCH(QString, rate);
    QFETCH(QString, amount);
    QFETCH(QString, snf);
    // A paise value of -1 becomes nullopt, meaning no premium row; the litres are 12.5 in every
    // row.
    const auto price = daybook::lookupChartRate(kChart, paise < 0 ? std::nullopt : std::optional<double>(paise),
                                                {lr, fat, QStringLiteral("12.5")});
    QCOMPARE(price.rate, rate);
    QCOMPARE(price.amount.value_or(kKept), amount);
    QCOMPARE(price.snf.value_or(kKept), snf);
}

void DatedChartPricingTest::amountIsUnrounded_data()
{
    QTest::addColumn<QString>("ltrs");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("amount");
    // The amount keeps every decimal of the product: 3.3 × 33.33 = 109.989. An empty rate gives an
    // empty amount, while empty litres give 0.
    QTest::newRow("all the decimals")   << "3.3" << "33.33" << "109.989";
    QTest::newRow("12.5 at 74.2")       << "12.5" << "74.2" << "927.5";
    QTest::newRow("no rate, no amount") << "12.5" << "" << "";
    QTest::newRow("no litres")          << "" << "74.2" << "0";
}

void DatedChartPricingTest::amountIsUnrounded()
{
    QFETCH(QString, ltrs);
    QFETCH(QString, rate);
    QFETCH(QString, amount);
    QCOMPARE(daybook::unroundedAmountText(ltrs, rate), amount);
}

void DatedChartPricingTest::readsTheChartOfItsDateAndMilkType()
{
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    auto db = services::mainDb();
    // The chart of 16 April holds two buffalo rows and one cow row. The single buffalo row of 1
    // April, rate 70, belongs to the earlier chart.
    settings::replaceRateChart(db, QDate(2019, 4, 16), {{9.9, 0.5, 28, 72, "B"}, {10, 0.5, 28, 73, "B"}, {4, 0.36, 26, 32.25, "C"}});
    harness::rateChartRow(
        {.effectiveDate = QDate(2019, 4, 1), .fat = 9.9, .snf = 0.5, .lr = 28, .rate = 70, .milkType = "B"});
    harness::paiseAfter10Fat(0.3);

    // This overload reads the dates from the database: 15 April falls under the chart of 1 April,
    // and 20 April under the chart of 16 April.
    QCOMPARE(daybook::findEffectiveRateDate(db, QDate(2019, 4, 15)), std::optional<QDate>(QDate(2019, 4, 1)));
    QCOMPARE(daybook::findEffectiveRateDate(db, QDate(2019, 4, 20)), std::optional<QDate>(QDate(2019, 4, 16)));
    const QList<ChartRow> buffalo = daybook::readChartInForce(db, QDate(2019, 4, 16), QStringLiteral("B"));
    QCOMPARE(buffalo.size(), 2);
    QCOMPARE(buffalo.at(1).rate, 73.0);
    QCOMPARE(daybook::readChartInForce(db, QDate(2019, 4, 1), QStringLiteral("B")).size(), 1);
    QCOMPARE(daybook::readChartInForce(db, QDate(2019, 4, 16), QStringLiteral("C")).size(), 1);
    // A null date reads no rows.
    QVERIFY(daybook::readChartInForce(db, QDate(), QStringLiteral("B")).isEmpty());
    QCOMPARE(daybook::readPaisePerPoint(db), std::optional<double>(0.3));
    // The chart and premium read from the database price FAT 10.4 at 74.2, the same as the
    // in-memory case.
    const auto price = daybook::lookupChartRate(buffalo, daybook::readPaisePerPoint(db),
                                                {QStringLiteral("28"), QStringLiteral("10.4"), QStringLiteral("12.5")});
    QCOMPARE(price.rate, QStringLiteral("74.2"));
}

QTEST_MAIN(DatedChartPricingTest)
#include "tst_dated_chart_pricing.moc"
