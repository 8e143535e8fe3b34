/*
 * Checks the five typed rate settings in two stages and stores them only when both stages pass.
 * The first stage covers required fields and rates that may not be 0. The second fills empty
 * increments with their defaults and converts every field to a number. On success the five values
 * are rounded to 4 decimals and written; on either refusal nothing is written, and the texts to
 * show go back with the refusal.
 */
#include "masters/rate_settings.h"

#include "services/database.h"
#include "services/numbers.h"
#include "store/rate_settings.h"

namespace masters {
namespace {

// A rate of 0 would price every litre at nothing, however the 0 is written.
bool zeroRate(const QString &text)
{
    // Both tests count, so "0" and any other spelling whose whole-number value is 0 are refused
    // alike.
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
    // The result starts as the texts as typed with no refusal, so a refusal in the first stage
    // hands back exactly what was typed.
    RateSettingsSave result{texts, std::nullopt};
    SaveChecks checks(services::mainDb(), store::kRateChartOldModel);
    checks.required(QStringLiteral("txtSnf"), texts.snf, QStringLiteral("Enter SNF"));
    checks.required(QStringLiteral("txtBuffaloRate"), texts.buffaloRate, QStringLiteral("Enter Buffalo Rate"));
    checks.required(QStringLiteral("txtCowRate"), texts.cowRate, QStringLiteral("Enter Cow Rate"));
    // Both zero-rate checks run before passed() is asked, after the required checks.
    if (zeroRate(texts.buffaloRate))
        checks.refuse(QStringLiteral("txtBuffaloRate"), QStringLiteral("Enter Valid Buffalo Rate"));
    if (zeroRate(texts.cowRate))
        checks.refuse(QStringLiteral("txtCowRate"), QStringLiteral("Enter Valid Cow Rate"));
    // Stopping here keeps empty increment fields empty when a required field or a rate failed.
    if (!checks.passed()) {
        result.refusal = checks.refusal();
        return result;
    }

    RateSettingsTexts &shown = result.shown;
    // Defaults apply only once the first stage passed: for example, an empty buffalo increment
    // comes back showing "0.08" and is stored as 0.08.
    if (shown.buffaloExcessFat.isEmpty())
        shown.buffaloExcessFat = kDefaultBuffaloExcessFat;
    if (shown.cowExcessFat.isEmpty())
        shown.cowExcessFat = kDefaultCowExcessFat;

    // Each number is read from the shown texts, so a filled-in default is converted like a typed
    // value; the caption names the field in messages.
    const double snf = checks.number(QStringLiteral("txtSnf"), QStringLiteral("SNF"), shown.snf);
    const double buffaloRate =
        checks.number(QStringLiteral("txtBuffaloRate"), QStringLiteral("Buffalo Rate"), shown.buffaloRate);
    const double cowRate = checks.number(QStringLiteral("txtCowRate"), QStringLiteral("Cow Rate"), shown.cowRate);
    const double buffaloExcessFat = checks.number(QStringLiteral("txtBuffaloExcessFatValue"),
                                                  QStringLiteral("B FAT Increment"), shown.buffaloExcessFat);
    const double cowExcessFat =
        checks.number(QStringLiteral("txtCowExcessFatValue"), QStringLiteral("C FAT Increment"), shown.cowExcessFat);
    // A conversion failure still returns the shown texts with any defaults, so the screen shows
    // them alongside the refusal.
    if (!checks.passed()) {
        result.refusal = checks.refusal();
        return result;
    }

    // Values are passed in column order: SNF, buffalo rate, cow rate, buffalo increment, cow
    // increment.
    store::storeRateSettings(services::mainDb(), {currency(snf), currency(buffaloRate), currency(cowRate),
                                                  currency(buffaloExcessFat), currency(cowExcessFat)});
    return result;
}

void deleteRateSettings()
{
    store::deleteRateSettings(services::mainDb());
}

} // namespace masters
