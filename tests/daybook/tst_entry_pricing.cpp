// The pricing of an entry screen chosen by its variant's scheme: which rule prices the
// draft when the rate settings are missing, the chart in force only for the chart
// scheme, the amount each scheme gives for a rate, and the measured SNF's LR limit and
// SNF constant.

#include "daybook/entry_pricing.h"
#include "sandbox.h"
#include "services/database.h"
#include "services/schema.h"
#include "society.h"

#include <QTest>

using daybook::Pricing;

Q_DECLARE_METATYPE(daybook::Pricing)

namespace {

const QString kNone = QStringLiteral("<none>");

QString orNone(const std::optional<QString> &text)
{
    return text.value_or(kNone);
}

// The society's tables as the program creates them at start, without rate settings.
void openSociety(harness::Sandbox &sandbox)
{
    sandbox.openDatabases();
    services::schema::startupGroup1(services::mainDb());
    services::schema::startupGroup2(services::mainDb());
}

daybook::EntryDraft buffaloDraft()
{
    daybook::EntryDraft draft;
    draft.milkType = QStringLiteral("BUFFALO");
    draft.ltrs = QStringLiteral("12.5");
    draft.lr = QStringLiteral("28");
    draft.fat = QStringLiteral("9.9");
    return draft;
}

} // namespace

class EntryPricingTest : public QObject {
    Q_OBJECT
private slots:
    void withoutRateSettings_data();
    void withoutRateSettings();
    void amountFromRate_data();
    void amountFromRate();
    void measuredSnf_data();
    void measuredSnf();
};

void EntryPricingTest::withoutRateSettings_data()
{
    QTest::addColumn<Pricing>("pricing");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("snf");
    QTest::newRow("penalty refuses") << Pricing::Penalty << daybook::kRateChartNotAvailable << kNone << kNone << kNone;
    QTest::newRow("the chart in force") << Pricing::FixedTableOrChart << kNone << "72"
                                        << "900"
                                        << "9.58";
    QTest::newRow("a typed rate") << Pricing::TypedRate << kNone << kNone << kNone << kNone;
}

void EntryPricingTest::withoutRateSettings()
{
    QFETCH(Pricing, pricing);
    QFETCH(QString, error);
    QFETCH(QString, rate);
    QFETCH(QString, amount);
    QFETCH(QString, snf);
    harness::Sandbox sandbox;
    openSociety(sandbox);
    harness::rateChartRow({.effectiveDate = QDate(2019, 4, 1), .fat = 9.9, .snf = 0.5, .lr = 28, .rate = 72});
    harness::paiseAfter10Fat(0.3);

    daybook::PricingMemory memory;
    daybook::findChartInForce(pricing, services::mainDb(), QDate(2019, 4, 15), memory);
    // The chart scheme has a chart in force, and so has the typed rate, which proposes from it.
    QCOMPARE(memory.effectiveRateDate.isValid(),
             pricing == Pricing::FixedTableOrChart || pricing == Pricing::TypedRate);
    const daybook::PricedReceipt priced = daybook::priceDraft(pricing, buffaloDraft(), QStringLiteral("B"),
                                                              services::mainDb(), services::snfDb(), memory);
    QCOMPARE(orNone(priced.error), error);
    QCOMPARE(orNone(priced.rate), rate);
    QCOMPARE(orNone(priced.amount), amount);
    QCOMPARE(orNone(priced.snf), snf);
}

void EntryPricingTest::amountFromRate_data()
{
    QTest::addColumn<Pricing>("pricing");
    QTest::addColumn<QString>("amount");
    QTest::newRow("penalty: two decimals, ties to even") << Pricing::Penalty << "2.52";
    QTest::newRow("measured SNF: the same") << Pricing::MeasuredSnf << "2.52";
    QTest::newRow("the chart: unrounded") << Pricing::FixedTableOrChart << "2.525";
}

void EntryPricingTest::amountFromRate()
{
    QFETCH(Pricing, pricing);
    QFETCH(QString, amount);
    QCOMPARE(daybook::amountFromRate(pricing, QStringLiteral("10.1"), QStringLiteral("0.25")), amount);
}

void EntryPricingTest::measuredSnf_data()
{
    QTest::addColumn<bool>("settings");
    QTest::addColumn<QString>("milkType");
    QTest::addColumn<QString>("fat");
    QTest::addColumn<QString>("snf");
    QTest::addColumn<QString>("lr");
    QTest::addColumn<bool>("below");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("adjustedSnf");
    // Below the limit no settings are read, so their absence is no error.
    QTest::newRow("cow below LR 22") << false << "COW"
                                     << "4.0"
                                     << "7.0"
                                     << "20" << true << kNone << kNone;
    QTest::newRow("no settings") << false << "COW"
                                 << "4.0"
                                 << "7.5"
                                 << "22" << false << daybook::kRateChartNotAvailable << kNone;
    QTest::newRow("the constant is added") << true << "BUFFALO"
                                           << "6.0"
                                           << "8.5"
                                           << "25" << false << kNone << "8.86";
}

void EntryPricingTest::measuredSnf()
{
    QFETCH(bool, settings);
    QFETCH(QString, milkType);
    QFETCH(QString, fat);
    QFETCH(QString, snf);
    QFETCH(QString, lr);
    QFETCH(bool, below);
    QFETCH(QString, error);
    QFETCH(QString, adjustedSnf);
    harness::Sandbox sandbox;
    openSociety(sandbox);
    if (settings)
        harness::rateSettings();

    daybook::EntryDraft draft;
    draft.milkType = milkType;
    draft.fat = fat;
    draft.snf = snf;
    const daybook::MeasuredPrice price =
        daybook::priceMeasuredSnf(draft, daybook::milkTypeCode(milkType), services::mainDb(), services::snfDb());
    QCOMPARE(price.lr, lr);
    QCOMPARE(price.belowLrLimit, below);
    QCOMPARE(orNone(price.priced.error), error);
    QCOMPARE(orNone(price.priced.snf), adjustedSnf);
    // Below the limit the rate is emptied; missing settings leave it as it stood.
    QCOMPARE(price.priced.rate.has_value(), below || settings);
}

QTEST_MAIN(EntryPricingTest)
#include "tst_entry_pricing.moc"
