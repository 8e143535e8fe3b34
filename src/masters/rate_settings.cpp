#include "masters/rate_settings.h"

#include "services/database.h"
#include "services/numbers.h"
#include "services/sql.h"

namespace masters {
namespace {

const QString kTable = QStringLiteral("RATE_CHART_OLD_MODEL");

// A rate of 0 would price every litre at nothing, however the 0 is written.
bool zeroRate(const QString &text)
{
    return text == u"0" || services::wholeNumber(text) == 0.0;
}

// The columns hold rupees as Currency, to 4 decimals.
double currency(double value)
{
    return services::roundEven(value, 4);
}

} // namespace

RateSettingsSave saveRateSettings(const RateSettingsTexts &texts)
{
    RateSettingsSave result{texts, std::nullopt};
    SaveChecks checks(services::mainDb(), kTable);
    checks.required(QStringLiteral("txtSnf"), texts.snf, QStringLiteral("Enter SNF"));
    checks.required(QStringLiteral("txtBuffaloRate"), texts.buffaloRate, QStringLiteral("Enter Buffalo Rate"));
    checks.required(QStringLiteral("txtCowRate"), texts.cowRate, QStringLiteral("Enter Cow Rate"));
    if (zeroRate(texts.buffaloRate))
        checks.refuse(QStringLiteral("txtBuffaloRate"), QStringLiteral("Enter Valid Buffalo Rate"));
    if (zeroRate(texts.cowRate))
        checks.refuse(QStringLiteral("txtCowRate"), QStringLiteral("Enter Valid Cow Rate"));
    if (!checks.passed()) {
        result.refusal = checks.refusal();
        return result;
    }

    RateSettingsTexts &shown = result.shown;
    if (shown.buffaloExcessFat.isEmpty())
        shown.buffaloExcessFat = kDefaultBuffaloExcessFat;
    if (shown.cowExcessFat.isEmpty())
        shown.cowExcessFat = kDefaultCowExcessFat;

    const double snf = checks.number(QStringLiteral("txtSnf"), QStringLiteral("SNF"), shown.snf);
    const double buffaloRate =
        checks.number(QStringLiteral("txtBuffaloRate"), QStringLiteral("Buffalo Rate"), shown.buffaloRate);
    const double cowRate = checks.number(QStringLiteral("txtCowRate"), QStringLiteral("Cow Rate"), shown.cowRate);
    const double buffaloExcessFat = checks.number(QStringLiteral("txtBuffaloExcessFatValue"),
                                                  QStringLiteral("B FAT Increment"), shown.buffaloExcessFat);
    const double cowExcessFat =
        checks.number(QStringLiteral("txtCowExcessFatValue"), QStringLiteral("C FAT Increment"), shown.cowExcessFat);
    if (!checks.passed()) {
        result.refusal = checks.refusal();
        return result;
    }

    // Readers take the columns by position as well as by name: the row is written whole.
    store::storeFirstRow(services::mainDb(), kTable,
                  {{QStringLiteral("snf"), currency(snf)},
                   {QStringLiteral("buffalo_rate"), currency(buffaloRate)},
                   {QStringLiteral("cow_rate"), currency(cowRate)},
                   {QStringLiteral("buffalo_excess_fat_rate"), currency(buffaloExcessFat)},
                   {QStringLiteral("cow_excess_fat_rate"), currency(cowExcessFat)}});
    return result;
}

void deleteRateSettings()
{
    services::runSql(services::mainDb(), QStringLiteral("DELETE FROM RATE_CHART_OLD_MODEL"));
}

} // namespace masters
