// Penalty pricing: the SNF from LR and FAT, the penalty SNF, the buffalo and cow rates
// with their caps and minimums, the amount, and the settings and schedule read from the
// databases.

#include "daybook/penalty_pricing.h"
#include "sandbox.h"
#include "services/database.h"
#include "services/schema.h"
#include "services/sql.h"
#include "society.h"

#include <QTest>

using daybook::PenaltyLookup;
using daybook::RateSettings;

namespace {

// Field order is snf, buffaloRate, cowRate, buffaloExcessFatRate and cowExcessFatRate, as the
// database test names them; snf 0.36 is the constant that snfFromLr adds.
const RateSettings kSettings{0.36, 700, 300, 0.08, 0.05};

// A schedule with at most one penalty row, keyed like "C8.2"; it records where it was
// asked, and can stand for a schedule that cannot be read.
struct FakeSchedule {
    // Key of the one row the schedule holds, such as C8.2; when empty, no key matches.
    QString rowAt;
    double penalty = 0;
    bool readable = true;
    // Every key asked, in order, including those whose read threw.
    QStringList asked;

    PenaltyLookup lookup()
    {
        // Captures this, so the schedule must outlive the returned lookup.
        return [this](QChar milkType, double snf) -> std::optional<double> {
            // QString::number drops trailing zeros, so SNF 10.0 keys as B10 and 8.0 as B8.
            const QString key = QString(milkType) + QString::number(snf);
            // Recorded before the throw, so an unreadable schedule still shows where it was asked.
            asked << key;
            if (!readable)
                throw services::SqlError(QStringLiteral("no such table: SNF_PENALITIES"));
            if (key == rowAt)
                return penalty;
            return std::nullopt;
        };
    }
};

// Runs any statement with its binds; the UPDATE and DROP below use it as well.
void insert(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds = {})
{
    services::runSql(db, sql, binds);
}

} // namespace

class PenaltyPricingTest : public QObject {
    Q_OBJECT
private slots:
    void snfFromLr_data();
    void snfFromLr();
    void roundSnfForPenalty_data();
    void roundSnfForPenalty();
    void rate_data();
    void rate();
    void amountText_data();
    void amountText();
    void settingsAndScheduleFromTheDatabases();
};

void PenaltyPricingTest::snfFromLr_data()
{
    QTest::addColumn<QString>("lr");
    QTest::addColumn<QString>("fat");
    QTest::addColumn<bool>("derived");
    QTest::addColumn<QString>("snfText");
    QTest::addColumn<float>("roundedSnf");
    // The three terms sum to 9.12, shown with two places and rounded to 9.1.
    QTest::newRow("LR 30 FAT 6: 7.5 + 1.26 + 0.36") << "30" << "6" << true << "9.12" << 9.1f;
    // LR 28 gives 7, FAT 4.3 adds 0.903 and 0.36 follows: 8.263 shows as 8.26 and rounds to 8.3.
    QTest::newRow("FAT 4.3 adds 0.903") << "28" << "4.3" << true << "8.26" << 8.3f;
    // 7.5 + 0.945 + 0.36 = 8.805 is a tie at two places; it goes to 8.80 and shows as 8.8.
    QTest::newRow("two-decimal tie goes to even") << "30" << "4.5" << true << "8.8" << 8.8f;
    // 7 + 0.945 + 0.36 = 8.305 shows as 8.3.
    QTest::newRow("one-decimal tie goes to even") << "28" << "4.5" << true << "8.3" << 8.3f;
    // LR keeps its leading digits, so 30) reads as 30; with (30 no digit leads, so LR is 0 and
    // only 1.26 + 0.36 = 1.62 remains.
    QTest::newRow("LR read from its leading digits") << "30)" << "6" << true << "9.12" << 9.1f;
    QTest::newRow("LR with no number reads 0") << "(30" << "6" << true << "1.62" << 1.6f;
    // FAT must be a number in full, a trailing point allowed; a lone point, a bracket, two points
    // or an empty text give no SNF at all.
    QTest::newRow("FAT with a trailing point") << "30" << "6." << true << "9.12" << 9.1f;
    QTest::newRow("FAT a lone point") << "30" << "." << false << "" << 0.0f;
    QTest::newRow("FAT with a bracket") << "30" << "6)" << false << "" << 0.0f;
    QTest::newRow("FAT with two points") << "30" << "6.5.1" << false << "" << 0.0f;
    QTest::newRow("FAT empty") << "30" << "" << false << "" << 0.0f;
}

void PenaltyPricingTest::snfFromLr()
{
    QFETCH(QString, lr);
    QFETCH(QString, fat);
    QFETCH(bool, derived);
    QFETCH(QString, snfText);
    QFETCH(float, roundedSnf);
    const auto snf = daybook::snfFromLr(lr, fat, kSettings.snf);
    QCOMPARE(snf.has_value(), derived);
    if (snf) {
        QCOMPARE(snf->snfText, snfText);
        QCOMPARE(snf->roundedSnf, roundedSnf);
    }
}

void PenaltyPricingTest::roundSnfForPenalty_data()
{
    QTest::addColumn<QString>("snfText");
    QTest::addColumn<double>("penaltySnf");
    // A two-place text is cut to one place with a fifth hundredth going down, not to even: 8.25
    // and 8.35 both drop, while 8.26 rises.
    QTest::newRow("x.x5 taken down") << "8.25" << 8.2;
    QTest::newRow("x.x5 taken down, odd step") << "8.35" << 8.3;
    QTest::newRow("above the half step goes up") << "8.26" << 8.3;
    QTest::newRow("below the half step goes down") << "8.24" << 8.2;
    QTest::newRow("one decimal stays") << "8.5" << 8.5;
    QTest::newRow("whole stays") << "9" << 9.0;
    QTest::newRow("LR 30 FAT 6") << "9.12" << 9.1;
    // These pairs sit on the rounding edge of the buffalo and cow minimums that rate_data relies
    // on.
    QTest::newRow("7.95 below the buffalo minimum") << "7.95" << 7.9;
    QTest::newRow("7.96 reaches the buffalo minimum") << "7.96" << 8.0;
    QTest::newRow("7.65 below the cow minimum") << "7.65" << 7.6;
    QTest::newRow("7.66 reaches the cow minimum") << "7.66" << 7.7;
    QTest::newRow("9.95 stays below 10") << "9.95" << 9.9;
    // 9.96 carries up to 10.0, while 9.95 stays 9.9.
    QTest::newRow("9.96 carries to 10") << "9.96" << 10.0;
    // A three-place text is returned unrounded.
    QTest::newRow("three decimals read as they stand") << "8.123" << 8.123;
}

void PenaltyPricingTest::roundSnfForPenalty()
{
    QFETCH(QString, snfText);
    QFETCH(double, penaltySnf);
    QCOMPARE(daybook::roundSnfForPenalty(snfText), penaltySnf);
}

void PenaltyPricingTest::rate_data()
{
    QTest::addColumn<QString>("milkType");
    QTest::addColumn<QString>("fat");
    QTest::addColumn<QString>("snf");
    QTest::addColumn<QString>("rowAt");
    QTest::addColumn<double>("penalty");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("askedAt");

    // Adds a row with a readable schedule that has no penalty row, so the rate is the base price
    // and askedAt shows the one key looked up.
    auto row = [](const char *name, const char *milk, const char *fat, const char *snf, const char *rate,
                  const char *asked) {
        QTest::newRow(name) << milk << fat << snf << QString() << 0.0 << true << rate << asked;
    };
    // Buffalo base is buffaloRate × FAT / 100: 700 × 6.5 / 100 = 45.5, looked up at the penalty
    // SNF B9.1.
    row("buffalo FAT 6.5", "BUFFALO", "6.5", "9.12", "45.5", "B9.1");
    // FAT above 10 is priced as 10: 700 × 10 / 100 = 70.
    row("buffalo FAT 12 priced as 10", "BUFFALO", "12", "9.2", "70", "B9.2");
    row("buffalo FAT 10", "BUFFALO", "10", "9.2", "70", "B9.2");
    // Buffalo FAT must be a number in full; 6.5) or a lone point gives no rate and no lookup.
    row("buffalo FAT whole text only", "BUFFALO", "6.5)", "9.12", "", "");
    row("buffalo FAT a lone point", "BUFFALO", ".", "9.12", "", "");
    // 7.95 becomes 7.9, under the buffalo minimum, so the rate is 0 though the schedule is still
    // asked; 7.96 becomes 8 and is priced.
    row("buffalo SNF 7.95 has no rate", "BUFFALO", "6.5", "7.95", "0", "B7.9");
    row("buffalo SNF 7.96 is priced", "BUFFALO", "6.5", "7.96", "45.5", "B8");
    // Buffalo lookups stop at 10, so SNF 10.4 is asked as B10.
    row("buffalo looked up at 10 above it", "BUFFALO", "6.5", "10.4", "45.5", "B10");
    // Cow base rises 3 per FAT unit to 39 at 4.5; each exact tenth above 4.5 adds 0.02, up to 39.2
    // at 5.5, and it holds beyond that.
    row("cow FAT 3.5", "COW", "3.5", "8.4", "36", "C8.4");
    row("cow FAT 4.5", "COW", "4.5", "8.4", "39", "C8.4");
    // A FAT between tenth steps gets no premium, so 4.55 and 4.65 both price at 39.
    row("cow FAT 4.55 between steps", "COW", "4.55", "8.4", "39", "C8.4");
    row("cow FAT 4.6", "COW", "4.6", "8.4", "39.02", "C8.4");
    row("cow FAT 4.65 between steps", "COW", "4.65", "8.4", "39", "C8.4");
    row("cow FAT 4.8", "COW", "4.8", "8.4", "39.06", "C8.4");
    row("cow FAT 5.0", "COW", "5.0", "8.4", "39.1", "C8.4");
    row("cow FAT 5.4", "COW", "5.4", "8.4", "39.18", "C8.4");
    row("cow FAT 5.5", "COW", "5.5", "8.4", "39.2", "C8.4");
    row("cow FAT 5.7", "COW", "5.7", "8.4", "39.2", "C8.4");
    // Unlike buffalo FAT, cow FAT is read from its leading digits, so 4.5) prices as 4.5.
    row("cow FAT read from its leading digits", "COW", "4.5)", "8.4", "39", "C8.4");
    // 7.65 becomes 7.6, under the cow minimum, so the rate is 0; 7.66 becomes 7.7 and is priced.
    row("cow SNF 7.65 has no rate", "COW", "3.5", "7.65", "0", "C7.6");
    row("cow SNF 7.66 is priced", "COW", "3.5", "7.66", "36", "C7.7");
    // Cow lookups stop at 8.7, so SNF 9.2 is asked as C8.7.
    row("cow looked up at 8.7 above it", "COW", "4.5", "9.2", "39", "C8.7");
    // Milk type must be exactly BUFFALO or COW; anything else gives no rate and no lookup.
    row("milk type not shown", "", "6.5", "9.12", "", "");
    row("milk type of another spelling", "Cow", "6.5", "9.12", "", "");

    // Penalties come off the base: FAT 4.0 prices at 37.5, and less 0.5 at C8.2 (8.25 rounded
    // down) it gives 37.
    QTest::newRow("cow penalty 0.5 at 8.2") << "COW" << "4.0" << "8.25" << "C8.2" << 0.5 << true << "37" << "C8.2";
    QTest::newRow("base 39 less 0.5") << "COW" << "4.5" << "8.4" << "C8.4" << 0.5 << true << "38.5" << "C8.4";
    // 39.06 less 0.03 gives 39.03.
    QTest::newRow("premium less a penalty") << "COW" << "4.8" << "8.4" << "C8.4" << 0.03 << true << "39.03" << "C8.4";
    // A penalty found at the capped key still applies: 45.5 − 1.25 = 44.25, and below, 39 − 0.3 =
    // 38.7.
    QTest::newRow("buffalo penalty at the cap") << "BUFFALO" << "6.5" << "10.4" << "B10" << 1.25 << true << "44.25" << "B10";
    QTest::newRow("cow penalty at the cap") << "COW" << "4.5" << "9.2" << "C8.7" << 0.3 << true << "38.7" << "C8.7";
    // 45.5 − 50 stays negative; the rate is not floored at 0.
    QTest::newRow("penalty above the base keeps its sign") << "BUFFALO" << "6.5" << "9.12" << "B9.1" << 50.0 << true << "-4.5" << "B9.1";
    // A penalty row below the minimum is still asked, but the rate stays 0.
    QTest::newRow("penalty below the minimum still no rate") << "BUFFALO" << "6.5" << "7.95" << "B7.9" << 1.0 << true << "0" << "B7.9";
    // An unreadable schedule gives an empty rate, even below the minimum where a readable one
    // gives 0, so the failed lookup outweighs the minimum.
    QTest::newRow("unreadable schedule leaves no rate") << "COW" << "4.5" << "8.4" << "" << 0.0 << false << "" << "C8.4";
    QTest::newRow("unreadable schedule, below the minimum") << "BUFFALO" << "6.5" << "7.95" << "" << 0.0 << false << "" << "B7.9";
}

void PenaltyPricingTest::rate()
{
    QFETCH(QString, milkType);
    QFETCH(QString, fat);
    QFETCH(QString, snf);
    QFETCH(QString, rowAt);
    QFETCH(double, penalty);
    QFETCH(bool, readable);
    QFETCH(QString, rate);
    QFETCH(QString, askedAt);
    // A fresh schedule for each row, so asked holds only this row's keys.
    FakeSchedule schedule{rowAt, penalty, readable, {}};
    const daybook::PenaltyPrice price = daybook::penaltyRate(milkType, fat, snf, kSettings, schedule.lookup());
    QCOMPARE(price.rate, rate);
    // Keys in the order asked; an empty string means no lookup at all.
    QCOMPARE(schedule.asked.join(u','), askedAt);
    // The shared SNF is left behind whenever the milk was priced at all, capped or not.
    const bool priced = milkType == QLatin1String("BUFFALO") || milkType == QLatin1String("COW");
    QCOMPARE(price.penaltySnf.has_value(), priced);
    if (priced)
        QCOMPARE(*price.penaltySnf, daybook::roundSnfForPenalty(snf));
}

void PenaltyPricingTest::amountText_data()
{
    QTest::addColumn<QString>("ltrs");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("amount");
    // The product is rounded to two places, ties to even, and trailing zeros are dropped: 12.5 ×
    // 32.5 = 406.25 as is, and 10 × 39 = 390.
    QTest::newRow("litres times rate") << "12.5" << "32.5" << "406.25";
    QTest::newRow("whole amount") << "10" << "39" << "390";
    // 12.5 × 38.25 = 478.125 keeps the even 2; 3.5 × 40.05 = 140.175 goes up to the even 8.
    QTest::newRow("tie, even digit kept") << "12.5" << "38.25" << "478.12";
    QTest::newRow("shown tie goes to even") << "3.5" << "40.05" << "140.18";
    // Zero and negative rates multiply like any other, giving 0 and −45.
    QTest::newRow("rate 0") << "12.5" << "0" << "0";
    QTest::newRow("negative rate") << "10" << "-4.5" << "-45";
    // An empty rate or empty litres gives an empty amount.
    QTest::newRow("no rate") << "12.5" << "" << "";
    QTest::newRow("no litres") << "" << "32.5" << "";
}

void PenaltyPricingTest::amountText()
{
    QFETCH(QString, ltrs);
    QFETCH(QString, rate);
    QFETCH(QString, amount);
    QCOMPARE(daybook::amountText(ltrs, rate), amount);
}

void PenaltyPricingTest::settingsAndScheduleFromTheDatabases()
{
    harness::Sandbox sandbox;
    sandbox.openDatabases();
    const QSqlDatabase main = services::mainDb();
    const QSqlDatabase snf = services::snfDb();
    // Only startupGroup2 runs here; the settings come from RATE_CHART_OLD_MODEL in the main
    // database.
    services::schema::startupGroup2(main);

    // With no chart row there are no settings.
    QVERIFY(!daybook::readRateSettings(main));
    harness::rateSettings(
        {.snf = 0.36, .buffaloRate = 700, .cowRate = 300, .buffaloExcessFatRate = 0.08, .cowExcessFatRate = 0.05});
    // A second chart row is added, but only the first is read, so the values checked are those of
    // the 0.36 row.
    harness::rateSettings(
        {.snf = 0.5, .buffaloRate = 800, .cowRate = 400, .buffaloExcessFatRate = 0.08, .cowExcessFatRate = 0.05});
    const auto settings = daybook::readRateSettings(main);
    QVERIFY(settings);
    QCOMPARE(settings->snf, 0.36);
    QCOMPARE(settings->buffaloRate, 700.0);
    QCOMPARE(settings->cowRate, 300.0);
    QCOMPARE(settings->buffaloExcessFatRate, 0.08);
    QCOMPARE(settings->cowExcessFatRate, 0.05);

    // A first row without its cow rate gives nothing to price from.
    insert(main, QStringLiteral("UPDATE RATE_CHART_OLD_MODEL SET cow_rate = NULL WHERE rowid = (SELECT min(rowid) FROM RATE_CHART_OLD_MODEL)"));
    // A NULL cow_rate in the first row gives no settings, and the complete second row is not used
    // instead.
    QVERIFY(!daybook::readRateSettings(main));

    // Two C rows share 8.4; the lookup returns 0.5, the first stored.
    harness::snfPenalty({.milkType = "B", .snf = 8.4, .penality = 0.25});
    harness::snfPenalty({.milkType = "C", .snf = 8.4, .penality = 0.5});
    harness::snfPenalty({.milkType = "C", .snf = 8.4, .penality = 0.75});
    // A step kept in single precision, as an older schedule may hold it.
    harness::snfPenalty({.milkType = "c", .snf = double(8.7f), .penality = 1.0});
    // A row whose penalty is NULL counts as no row.
    harness::snfPenalty({.milkType = "B", .snf = 8.5, .penality = std::nullopt});

    // The lookup reads the table on each call, so after the DROP below the same object fails.
    const PenaltyLookup penalty = daybook::snfPenaltyLookup(snf);
    QCOMPARE(penalty(u'B', 8.4).value_or(-1), 0.25);
    // 8.36 rounds to 8.4 and finds the first C row's 0.5.
    QCOMPARE(penalty(u'C', daybook::roundSnfForPenalty(QStringLiteral("8.36"))).value_or(-1), 0.5);
    // Finds the lowercase c row stored as single-precision 8.7, so the milk type matches
    // regardless of case and the step matches despite the float error.
    QCOMPARE(penalty(u'C', 8.7).value_or(-1), 1.0);
    QVERIFY(!penalty(u'B', 8.3));
    // 8.45 lies between steps and matches neither 8.4 nor 8.5.
    QVERIFY(!penalty(u'B', 8.45));
    QVERIFY(!penalty(u'B', 8.5));

    const RateSettings chart{0.36, 700, 300, 0.08, 0.05};
    // SNF 9.2 is asked at the cow cap C8.7, where the 1.0 penalty takes 39 to 38.
    QCOMPARE(daybook::penaltyRate(QStringLiteral("COW"), QStringLiteral("4.5"), QStringLiteral("9.2"), chart, penalty).rate,
             QStringLiteral("38"));
    // 8.35 drops to 8.3, which holds no row, so the base 39 stands.
    QCOMPARE(daybook::penaltyRate(QStringLiteral("COW"), QStringLiteral("4.5"), QStringLiteral("8.35"), chart, penalty).rate,
             QStringLiteral("39"));

    // With the table gone, the lookup fails and the rate is empty.
    insert(snf, QStringLiteral("DROP TABLE SNF_PENALITIES"));
    QCOMPARE(daybook::penaltyRate(QStringLiteral("COW"), QStringLiteral("4.5"), QStringLiteral("9.2"), chart, penalty).rate,
             QString());
}

QTEST_GUILESS_MAIN(PenaltyPricingTest)
#include "tst_penalty_pricing.moc"
