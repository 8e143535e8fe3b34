#include "daybook/penalty_pricing.h"

#include "services/kept_sqlite.h"
#include "services/numbers.h"
#include "services/sql.h"

#include <QStringList>
#include <QVariant>
#include <array>
#include <utility>

namespace daybook {
namespace {

using services::leadingNumber;
using services::roundEven;
using services::shortText;
using services::wholeNumber;

// The schedule is looked up no higher than these SNFs; richer milk pays the cap's penalty.
constexpr double kBuffaloLookupCap = 10;
constexpr double kCowLookupCap = 8.7;
// Below these SNFs the milk has no rate at all.
constexpr double kBuffaloMinimumSnf = 8;
constexpr double kCowMinimumSnf = 7.7;
// Buffalo milk is paid for no more than this FAT.
constexpr double kBuffaloFatCap = 10;
// Cow milk is paid by FAT up to 4.5; above it the base stays at 4.5 and a premium is added.
constexpr double kCowBaseFatCap = 4.5;
constexpr double kCowSolidsAllowance = 8.5;

// Cow FAT premiums, by the exact FAT typed: a FAT between the steps (4.65) earns none.
constexpr std::array<std::pair<double, double>, 9> kCowFatPremiums{{
    {4.6, 0.02},
    {4.7, 0.04},
    {4.8, 0.06},
    {4.9, 0.08},
    {5.0, 0.10},
    {5.1, 0.12},
    {5.2, 0.14},
    {5.3, 0.16},
    {5.4, 0.18},
}};
constexpr double kCowTopPremiumFat = 5.5;
constexpr double kCowTopPremium = 0.20;

double cowFatPremium(double fat)
{
    if (fat >= kCowTopPremiumFat)
        return kCowTopPremium;
    for (const auto &[step, premium] : kCowFatPremiums) {
        if (fat == step)
            return premium;
    }
    return 0;
}

// The rate is the base less the penalty, written as it comes out (a base of 39 less 0.5
// shows 38.5); below the minimum SNF it is "0". The penalty is read first, so a schedule
// that cannot be read leaves the rate empty even below the minimum.
std::optional<QString> rateAfterPenalty(double base, QChar milkType, double penaltySnf, double lookupCap,
                                        double minimumSnf, const PenaltyLookup &penalty)
{
    double taken = 0;
    try {
        taken = penalty(milkType, penaltySnf > lookupCap ? lookupCap : penaltySnf).value_or(0);
    } catch (const services::SqlError &) {
        return std::nullopt;
    }
    if (penaltySnf < minimumSnf)
        return QStringLiteral("0");
    return shortText(base - taken);
}

} // namespace

std::optional<DerivedSnf> snfFromLr(const QString &lrText, const QString &fatText, double settingsSnf)
{
    const std::optional<double> fat = wholeNumber(fatText);
    if (!fat)
        return std::nullopt;
    const double lr = leadingNumber(lrText);
    // 4.3 x 0.21 must count as 0.903, as the operator reads it, not as a hair below.
    const double f21 = shortText(*fat * 0.21).toDouble();
    const double snf = (lr / 4 + f21) + settingsSnf;
    return DerivedSnf{shortText(roundEven(snf, 2)), static_cast<float>(roundEven(snf, 1))};
}

double roundSnfForPenalty(const QString &snfText)
{
    const QStringList parts = snfText.split(QLatin1Char('.'));
    if (parts.size() > 1 && parts[1].size() == 2) {
        // An SNF on the half step is charged the penalty of the step below it.
        if (parts[1][1] == QLatin1Char('5'))
            return leadingNumber(parts[0] + QLatin1Char('.') + parts[1][0]);
        return roundEven(leadingNumber(snfText), 1);
    }
    return leadingNumber(snfText);
}

std::optional<QString> buffaloRate(const QString &fatText, double penaltySnf, const RateSettings &settings,
                                   const PenaltyLookup &penalty)
{
    std::optional<double> fat = wholeNumber(fatText);
    if (!fat)
        return std::nullopt;
    if (*fat > kBuffaloFatCap)
        fat = kBuffaloFatCap;
    const double base = roundEven(*fat * settings.buffaloRate / 100, 2);
    return rateAfterPenalty(base, QLatin1Char('B'), penaltySnf, kBuffaloLookupCap, kBuffaloMinimumSnf, penalty);
}

std::optional<QString> cowRate(const QString &fatText, double penaltySnf, const RateSettings &settings,
                               const PenaltyLookup &penalty)
{
    const double fat = leadingNumber(fatText);
    double base;
    if (fat <= kCowBaseFatCap)
        base = roundEven((fat + kCowSolidsAllowance) * settings.cowRate / 100, 2);
    else
        base = roundEven((kCowBaseFatCap + kCowSolidsAllowance) * settings.cowRate / 100, 2) + cowFatPremium(fat);
    return rateAfterPenalty(base, QLatin1Char('C'), penaltySnf, kCowLookupCap, kCowMinimumSnf, penalty);
}

PenaltyPrice penaltyRate(const QString &milkType, const QString &fatText, const QString &snfText,
                         const RateSettings &settings, const PenaltyLookup &penalty)
{
    PenaltyPrice price;
    const bool buffalo = milkType == QLatin1String("BUFFALO");
    if (!buffalo && milkType != QLatin1String("COW"))
        return price;
    price.penaltySnf = roundSnfForPenalty(snfText);
    const std::optional<QString> rate = buffalo ? buffaloRate(fatText, *price.penaltySnf, settings, penalty)
                                                : cowRate(fatText, *price.penaltySnf, settings, penalty);
    price.rate = rate.value_or(QString());
    return price;
}

QString amountText(const QString &ltrsText, const QString &rateText)
{
    if (ltrsText.isEmpty() || rateText.isEmpty())
        return {};
    return shortText(roundEven(leadingNumber(ltrsText) * leadingNumber(rateText), 2));
}

std::optional<RateSettings> readRateSettings(const QSqlDatabase &main)
{
    services::KeptSqlite row(main, R"(
        SELECT snf, buffalo_rate, cow_rate, buffalo_excess_fat_rate, cow_excess_fat_rate
        FROM RATE_CHART_OLD_MODEL ORDER BY rowid LIMIT 1)");
    if (!row.firstRow())
        return std::nullopt;
    // The settings screen refuses to store a row without these three; without them there
    // is nothing to price from.
    for (int column = 0; column < 3; ++column) {
        if (row.isNull(column))
            return std::nullopt;
    }
    return RateSettings{row.number(0), row.number(1), row.number(2), row.number(3), row.number(4)};
}

PenaltyLookup snfPenaltyLookup(const QSqlDatabase &snf)
{
    return [snf](QChar milkType, double snfValue) -> std::optional<double> {
        // The schedule's SNFs are steps of 0.1 that may have been stored in single
        // precision; a step matches the SNF it stands for and no other.
        const QString type(milkType);
        services::KeptSqlite penality(snf, R"(
            SELECT penality FROM SNF_PENALITIES
            WHERE milk_type = ?1 AND abs(snf - ?2) < 0.00001
            ORDER BY rowid LIMIT 1)");
        penality.text(1, type).number(2, snfValue);
        if (!penality.firstRow() || penality.isNull(0))
            return std::nullopt;
        return penality.number(0);
    };
}

} // namespace daybook
