/*
 * Prices milk from fixed tables. Buffalo milk uses a formula on FAT plus an SNF addition. Cow milk
 * uses a table cell, chosen by FAT row and LR column, added to a base taken from the cow rate.
 * fixedTableRate picks the path by milk type; oldCowTable tries the rows up to 3.5 and hands the
 * rest to oldCowTableHigh, which adds an excess-FAT amount above 5.5. The rates come from the one
 * row readOldModelRow reads, and a missing rate gives an empty or partial FixedTablePrice. Version
 * A differs at the edges: "0" below the tables, LR above 30 in the column of 30, and a flat
 * premium for buffalo SNF above 10.7.
 */
#include "daybook/fixed_table_pricing.h"

#include "services/numbers.h"
#include "services/sql.h"

#include <QVariant>
#include <algorithm>
#include <array>
#include <utility>

namespace daybook {
namespace {

using services::leadingNumber;
using services::roundEven;
using services::shortText;

// A cell of the cow table: the rupees added to the base, or nothing for the cells that
// give the zero rate.
using Cell = std::optional<double>;
// Z cells give the text "0" whether or not a cow rate exists.
constexpr Cell Z = std::nullopt;

struct CowRow {
    double fat;
    // The column index is LR minus 22, so LR 25 reads byLr[3].
    std::array<Cell, 9> byLr; // LR 22, 23, ... 30
};

// The cow adjustment table. No rule generates it: each cell holds its own value, as the
// society's dairy fixed them.
// clang-format off
constexpr std::array<CowRow, 28> kCowTable{{
    //          LR 22   23      24      25      26      27      28      29      30
    {2.8, {Z,      Z,      -10.00, -1.00,  -0.60,  0.00,   0.10,   0.15,   0.15}},
    {2.9, {Z,      Z,      -10.00, -1.00,  -0.60,  0.00,   0.10,   0.15,   0.15}},
    {3.0, {Z,      Z,      -10.00, -1.00,  -0.60,  0.00,   0.10,   0.15,   0.15}},
    {3.1, {Z,      Z,      -9.00,  -1.00,  -0.40,  0.00,   0.15,   0.15,   0.15}},
    {3.2, {Z,      Z,      -9.00,  -1.00,  -0.40,  0.00,   0.15,   0.15,   0.15}},
    {3.3, {Z,      Z,      -9.00,  -0.75,  -0.40,  0.05,   0.15,   0.15,   0.15}},
    {3.4, {Z,      Z,      -9.00,  -0.75,  -0.40,  0.05,   0.15,   0.15,   0.15}},
    {3.5, {Z,      Z,      -9.00,  -0.75,  -0.30,  0.05,   0.15,   0.15,   0.15}},
    {3.6, {Z,      Z,      -8.00,  -0.75,  -0.30,  0.05,   0.15,   0.15,   0.15}},
    {3.7, {Z,      Z,      -8.00,  -0.75,  -0.30,  0.05,   0.15,   0.15,   0.15}},
    {3.8, {Z,      -10.00, -8.00,  -0.60,  -0.30,  0.10,   0.15,   0.15,   0.15}},
    {3.9, {Z,      -10.00, -8.00,  -0.60,  -0.30,  0.10,   0.15,   0.15,   0.15}},
    {4.0, {Z,      -10.00, -1.00,  -0.60,  0.00,   0.10,   0.15,   0.15,   0.15}},
    {4.1, {Z,      -10.00, -1.00,  -0.60,  0.00,   0.10,   0.15,   0.15,   0.15}},
    {4.2, {Z,      -10.00, -1.00,  -0.60,  0.00,   0.10,   0.15,   0.15,   0.15}},
    {4.3, {Z,      -9.00,  -1.00,  -0.40,  0.00,   0.15,   0.15,   0.15,   0.15}},
    {4.4, {Z,      -9.00,  -1.00,  -0.40,  0.00,   0.15,   0.15,   0.15,   0.15}},
    {4.5, {Z,      -9.00,  -0.75,  -0.40,  0.05,   0.15,   0.15,   0.15,   0.15}},
    {4.6, {Z,      -8.98,  -0.73,  -0.38,  0.07,   0.17,   0.17,   0.17,   0.17}},
    {4.7, {Z,      -7.96,  -0.71,  -0.24,  0.11,   0.21,   0.21,   0.21,   0.21}},
    {4.8, {Z,      -7.94,  -0.69,  -0.16,  0.15,   0.25,   0.25,   0.25,   0.25}},
    {4.9, {Z,      -7.92,  -0.67,  -0.08,  0.27,   0.37,   0.37,   0.37,   0.37}},
    {5.0, {-9.90,  -7.90,  -0.50,  -0.10,  0.30,   0.25,   0.35,   0.35,   0.35}},
    {5.1, {-9.88,  -7.88,  -0.48,  -0.12,  0.28,   0.27,   0.33,   0.33,   0.33}},
    {5.2, {-9.86,  -0.86,  -0.46,  0.16,   0.26,   0.31,   0.31,   0.31,   0.31}},
    {5.3, {-9.84,  -0.84,  -0.44,  0.16,   0.26,   0.31,   0.31,   0.31,   0.31}},
    {5.4, {-9.82,  -0.82,  -0.42,  0.18,   0.28,   0.33,   0.33,   0.33,   0.33}},
    {5.5, {-8.80,  -0.80,  -0.20,  0.20,   0.35,   0.35,   0.35,   0.35,   0.35}},
}};
// FAT above 5.5: the base stays at 4.5 and the excess-FAT addition comes on top.
constexpr std::array<double, 9> kCowAboveTable{-8.00, -0.50, -0.20, 0.20, 0.35, 0.35, 0.35, 0.35, 0.35};
// clang-format on

constexpr double kCowLowestFat = 2.8;
constexpr double kCowLastLowRowFat = 3.5;   // OldCowTable's own rows end here
constexpr double kCowFirstHighRowFat = 3.6; // and OldCowTableHigh's begin
constexpr double kCowTopRowFat = 5.5;
// The base FAT is capped here, so every row from 4.5 up prices its base on 4.5 + 8.5 = 13 percent
// of the cow rate.
constexpr double kCowBaseFatCap = 4.5;
constexpr double kCowSolidsAllowance = 8.5;
constexpr double kCowLowestLr = 22;
constexpr double kCowHighestLr = 30;

// SNF steps of buffalo milk with SNF 8.0 to 8.9, compared in single precision.
// clang-format off
constexpr std::array<std::pair<float, double>, 10> kBuffaloSnfSteps{{
    {8.0f, -5.00}, {8.1f, -4.00}, {8.2f, -3.00}, {8.3f, -2.00}, {8.4f, -1.50},
    {8.5f, -1.00}, {8.6f, -0.75}, {8.7f, -0.60}, {8.8f, -0.40}, {8.9f, -0.30},
}};
// clang-format on
constexpr double kBuffaloLowestFat = 5;
// Above FAT 10 the base is priced at 10, and the FAT beyond it goes through excessFatAmount.
constexpr double kBuffaloBaseFatCap = 10;
// SNF arrives as float and is matched against float literals; a value between the tenths, such as
// 8.05, matches no step.
constexpr float kBuffaloLowestSnf = 8.0f;
constexpr float kBuffaloLastStepSnf = 8.9f;
// From SNF 9.0 the premium rises by 0.05 for each 0.1 of SNF, up to 0.85 at 10.7.
constexpr int kBuffaloPremiumSteps = 17;
constexpr double kBuffaloPremiumPerStep = 0.05;
constexpr float kBuffaloTopPremiumSnf = 10.7f;
constexpr double kBuffaloFlatPremium = 0.85;

// Both results leave the base rate and the excess amount unset.
FixedTablePrice belowTables(FixedTableVersion version)
{
    return {version == FixedTableVersion::A ? QStringLiteral("0") : QStringLiteral(""), {}, {}};
}

// Rounds to two places with roundEven before shortText forms the text.
FixedTablePrice rateOf(double rate)
{
    return {shortText(roundEven(rate, 2)), {}, {}};
}

// The cow table's column of the LR: whole numbers 22 to 30 exactly; version A prices any
// LR above 30 in the column of 30.
std::optional<int> cowColumn(FixedTableVersion version, const QString &lrText)
{
    // An LR below 22 or with a fraction (25.5) gets no column in either version, and the cow price
    // for it is then empty.
    const double lr = leadingNumber(lrText);
    if (version == FixedTableVersion::A && lr > kCowHighestLr)
        return int(kCowHighestLr - kCowLowestLr);
    for (int column = 0; column <= int(kCowHighestLr - kCowLowestLr); ++column) {
        if (lr == kCowLowestLr + column)
            return column;
    }
    return std::nullopt;
}

// The priced cell of a row of the table; `fat` is the row's FAT.
FixedTablePrice cowCell(const Cell &cell, double fat, const FixedTableRates &rates)
{
    if (!cell)
        return {QStringLiteral("0"), {}, {}};
    if (!rates.cowRate)
        return {};
    // Example: cow rate 200, FAT 3.0, LR 27 gives 200 × (3.0 + 8.5) / 100 + 0.00 = 23. For FAT 5.0
    // and LR 26 it gives 200 × 13 / 100 + 0.30 = 26.3.
    return rateOf(*rates.cowRate * (std::min(fat, kCowBaseFatCap) + kCowSolidsAllowance) / 100 + *cell);
}

// Prices `fat` when it is exactly one of the table's rows between `firstFat` and `lastFat`.
std::optional<FixedTablePrice> cowRows(double fat, double firstFat, double lastFat, std::optional<int> column,
                                       const FixedTableRates &rates)
{
    if (!column)
        return std::nullopt;
    for (const CowRow &row : kCowTable) {
        // The row FAT must equal the read FAT exactly, so 3.55 matches no row and, between 3.6 and
        // 5.5, gives an empty price.
        if (row.fat >= firstFat && row.fat <= lastFat && fat == row.fat)
            return cowCell(row.byLr[size_t(*column)], row.fat, rates);
    }
    return std::nullopt;
}

// Matches exactly one of the tenths from 8.0 to 8.9; anything else gives nothing.
std::optional<double> buffaloSnfStep(float roundedSnf)
{
    for (const auto &[snf, step] : kBuffaloSnfSteps) {
        if (roundedSnf == snf)
            return step;
    }
    return std::nullopt;
}

std::optional<double> buffaloSnfPremium(FixedTableVersion version, float roundedSnf)
{
    for (int step = 0; step <= kBuffaloPremiumSteps; ++step) {
        // Steps 0 to 17 cover SNF 9.0 to 10.7. Example: 9.6 is step 6, so the premium is 6 × 0.05,
        // rounded to 0.3.
        if (roundedSnf == float((90 + step) / 10.0))
            return roundEven(step * kBuffaloPremiumPerStep, 2);
    }
    // Without version A, an SNF above 10.7 gets nothing, and oldBuffaloFormula then returns an
    // empty price.
    if (version == FixedTableVersion::A && roundedSnf > kBuffaloTopPremiumSnf)
        return kBuffaloFlatPremium;
    return std::nullopt;
}

} // namespace

std::optional<OldModelRow> readOldModelRow(const QSqlDatabase &main)
{
    // Reads the first row by rowid, so any later rows in the table are ignored.
    QSqlQuery row = services::runSql(main, QStringLiteral(R"(
        SELECT snf, buffalo_rate, cow_rate, buffalo_excess_fat_rate, cow_excess_fat_rate
        FROM RATE_CHART_OLD_MODEL ORDER BY rowid LIMIT 1)"));
    if (!row.next())
        return std::nullopt;
    const auto value = [&row](int column) -> std::optional<double> {
        if (row.value(column).isNull())
            return std::nullopt;
        return row.value(column).toDouble();
    };
    // The values go in the SELECT's order: the snf, then the buffalo, cow, buffalo excess-FAT and
    // cow excess-FAT rates.
    return OldModelRow{value(0), {value(1), value(2), value(3), value(4)}};
}

std::optional<float> excessFatAmount(const QString &fatText, double threshold, double excessRate)
{
    const std::optional<double> fat = services::wholeNumber(fatText);
    if (!fat)
        return std::nullopt;
    // The amount is excessRate × (FAT − threshold), passed through shortText, read back and
    // multiplied by 10. Example before formatting: rate 2, FAT 6.0 over 5.5 gives 1.
    return static_cast<float>(shortText(excessRate * (*fat - threshold)).toDouble() * 10);
}

FixedTablePrice oldBuffaloFormula(FixedTableVersion version, const QString &fatText, float roundedSnf,
                                  const FixedTableRates &rates)
{
    const double fat = leadingNumber(fatText);
    // FAT exactly 10 is not above the cap, so it takes the ordinary formula below.
    if (fat < kBuffaloLowestFat || roundedSnf < kBuffaloLowestSnf)
        return belowTables(version);

    if (fat > kBuffaloBaseFatCap) {
        // Above FAT 10 the base stays at 10 and the SNF premium is flat from 9.0 up.
        const std::optional<double> addition =
            roundedSnf <= kBuffaloLastStepSnf ? buffaloSnfStep(roundedSnf) : std::optional<double>(kBuffaloFlatPremium);
        if (!addition || !rates.buffaloExcessFatRate)
            return {};
        FixedTablePrice price;
        price.excessFatAmount = excessFatAmount(fatText, kBuffaloBaseFatCap, *rates.buffaloExcessFatRate);
        // A FAT text that wholeNumber cannot read returns a price with no rate and no excess
        // amount. With an amount but no buffalo rate, only the amount is returned.
        if (!price.excessFatAmount || !rates.buffaloRate)
            return price;
        price.baseRate = roundEven(*rates.buffaloRate * kBuffaloBaseFatCap / 100, 2);
        // Example: buffalo rate 700, FAT 11, SNF 8.5: base 700 × 10 / 100 = 70, addition −1.00,
        // rate 69 plus the excess amount.
        price.rate = shortText(roundEven(*price.baseRate + *addition + double(*price.excessFatAmount), 2));
        return price;
    }

    const std::optional<double> addition =
        roundedSnf <= kBuffaloLastStepSnf ? buffaloSnfStep(roundedSnf) : buffaloSnfPremium(version, roundedSnf);
    if (!addition || !rates.buffaloRate)
        return {};
    FixedTablePrice price;
    price.baseRate = roundEven(*rates.buffaloRate * fat / 100, 2);
    // Example: buffalo rate 700, FAT 6.5, SNF 9.2: base 45.5, premium 0.10, rate 45.6 before
    // shortText.
    price.rate = shortText(roundEven(*price.baseRate + *addition, 2));
    return price;
}

FixedTablePrice oldCowTable(FixedTableVersion version, const QString &fatText, const QString &lrText,
                            const FixedTableRates &rates)
{
    const double fat = leadingNumber(fatText);
    if (fat < kCowLowestFat)
        return belowTables(version);
    // An LR with no column, or a FAT that is not one of the rows from 2.8 to 3.5, is passed on to
    // oldCowTableHigh.
    if (auto price = cowRows(fat, kCowLowestFat, kCowLastLowRowFat, cowColumn(version, lrText), rates))
        return *price;
    return oldCowTableHigh(version, fatText, lrText, rates);
}

FixedTablePrice oldCowTableHigh(FixedTableVersion version, const QString &fatText, const QString &lrText,
                                const FixedTableRates &rates)
{
    const double fat = leadingNumber(fatText);
    const std::optional<int> column = cowColumn(version, lrText);
    // Up to FAT 5.5 only exact rows price. Above it, the base uses the capped 4.5, the LR column's
    // kCowAboveTable entry and the excess over 5.5. Example: cow rate 200, FAT 6.0, LR 27 gives 26
    // + 0.35 plus the excess amount.
    if (fat <= kCowTopRowFat)
        return cowRows(fat, kCowFirstHighRowFat, kCowTopRowFat, column, rates).value_or(FixedTablePrice{});
    if (!column || !rates.cowExcessFatRate)
        return {};
    FixedTablePrice price;
    price.excessFatAmount = excessFatAmount(fatText, kCowTopRowFat, *rates.cowExcessFatRate);
    if (!price.excessFatAmount || !rates.cowRate)
        return price;
    price.rate = shortText(roundEven(*rates.cowRate * (kCowBaseFatCap + kCowSolidsAllowance) / 100 +
                                         kCowAboveTable[size_t(*column)] + double(*price.excessFatAmount),
                                     2));
    return price;
}

FixedTablePrice fixedTableRate(FixedTableVersion version, const QString &milkType, const QString &fatText,
                               const QString &lrText, float roundedSnf, const FixedTableRates &rates)
{
    // Milk types match exactly in upper case; any other type gives an empty rate text in every
    // version.
    if (milkType == QLatin1String("BUFFALO"))
        return oldBuffaloFormula(version, fatText, roundedSnf, rates);
    if (milkType == QLatin1String("COW"))
        return oldCowTable(version, fatText, lrText, rates);
    return {QStringLiteral(""), {}, {}};
}

} // namespace daybook
