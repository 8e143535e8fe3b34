#pragma once
// Fixed-table pricing: the rate of a receipt from the one row of RATE_CHART_OLD_MODEL and
// from adjustment tables fixed in the program, a buffalo formula driven by FAT and SNF and
// a cow table keyed by the exact FAT and the exact LR. The older manual, Lactoscan, Milkco
// and statement-entry screens price this way whenever the settings row exists.
//
// Two versions are in use; they differ only in what milk below the tables gets ("0" in A,
// "" in B), in cow LR above 30 (priced as 30 in A, no rate in B) and in buffalo SNF above
// 10.7 (+0.85 in A, no rate in B).

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace daybook {

enum class FixedTableVersion { A, B };

// The columns of RATE_CHART_OLD_MODEL that these tables read; an empty column is nothing,
// and a case that needs it gives no rate.
struct FixedTableRates {
    std::optional<double> buffaloRate, cowRate, buffaloExcessFatRate, cowExcessFatRate;
};

// The row of RATE_CHART_OLD_MODEL as the older screens read it: the SNF constant of the
// SNF formula and the rates. Only whether a row exists decides between fixed-table and
// dated-chart pricing.
struct OldModelRow {
    std::optional<double> snf;
    FixedTableRates rates;
};
// The first row; nothing when the table has none. Throws services::SqlError.
std::optional<OldModelRow> readOldModelRow(const QSqlDatabase &main);

// One pricing. `rate` is what txtRate receives: a rate as its shortest text, "0" (a zero
// cell of the cow table, or milk below the tables in version A) or "" (below the tables in
// version B); nothing means no rate, and the field is left as the caller emptied it.
struct FixedTablePrice {
    std::optional<QString> rate;
    // The excess-FAT addition, when an excess case computed it (ExcessFatAmount).
    std::optional<float> excessFatAmount;
    // The buffalo base rate, when a buffalo case computed it (BaseRate).
    std::optional<double> baseRate;
};

// ExcessFatAmount: rupees per 0.1 FAT above the threshold. excessRate x (FAT - threshold)
// is taken to its shortest text, times 10, and kept in single precision, so FAT 5.55 over
// 5.5 at 0.05 is a hair above 0.025. Nothing when the FAT text is not a number as a whole.
std::optional<float> excessFatAmount(const QString &fatText, double threshold, double excessRate);

// OldBuffaloFormula: from the FAT text and the SNF rounded to one decimal (RoundedSnf).
FixedTablePrice oldBuffaloFormula(FixedTableVersion version, const QString &fatText, float roundedSnf,
                                  const FixedTableRates &rates);

// OldCowTable: FAT below 2.8 and the rows 2.8 to 3.5; every other input goes on to
// OldCowTableHigh, which prices the rows 3.6 to 5.5 and FAT above 5.5.
FixedTablePrice oldCowTable(FixedTableVersion version, const QString &fatText, const QString &lrText,
                            const FixedTableRates &rates);
FixedTablePrice oldCowTableHigh(FixedTableVersion version, const QString &fatText, const QString &lrText,
                                const FixedTableRates &rates);

// What an entry screen calls: the buffalo formula for "BUFFALO", the cow table for "COW",
// and the empty rate for any other milk type.
FixedTablePrice fixedTableRate(FixedTableVersion version, const QString &milkType, const QString &fatText,
                               const QString &lrText, float roundedSnf, const FixedTableRates &rates);

} // namespace daybook
